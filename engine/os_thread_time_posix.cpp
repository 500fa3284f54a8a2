#include <sys/resource.h>

#include "os_thread_time.h"

namespace kestrune::os {

ThreadTime this_thread_time() {
    // One call gives both the time run and the voluntary context switches.
    rusage usage{};
    if (::getrusage(RUSAGE_THREAD, &usage) != 0) return {};
    const auto micros = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    return ThreadTime{micros(usage.ru_utime) + micros(usage.ru_stime),
                      static_cast<std::uint64_t>(usage.ru_nvcsw)};
}

}  // namespace kestrune::os
