#include "open_file_limit.h"

#include <limits>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace kestrune {

void raise_open_file_limit() {
#ifndef _WIN32
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
#endif
}

std::uint64_t open_file_limit() {
#ifndef _WIN32
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return limit.rlim_cur;
#endif
    return std::numeric_limits<std::uint64_t>::max();
}

}  // namespace kestrune
