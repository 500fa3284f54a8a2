#include "catalogue.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kestrune {

std::vector<Category> get_categories() {
#ifdef _WIN32
    return windows_catalogue(process_environment());
#else
    return linux_catalogue(process_environment(), ::geteuid() == 0);
#endif
}

}  // namespace kestrune
