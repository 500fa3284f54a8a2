#include "catalogue.h"

namespace kestrune {

std::vector<Category> get_categories() {
#ifdef _WIN32
    return windows_catalogue(process_environment());
#else
    return linux_catalogue(process_environment());
#endif
}

}  // namespace kestrune
