#include <windows.h>

#include "os_thread_time.h"

namespace kestrune::os {

ThreadTime this_thread_time() {
    // Windows charges a thread's time a clock tick at a time: one reading is
    // coarse, but sums over many folders come out right. It keeps no cheap
    // count of switches nor of time queued for a processor, so every reading
    // counts as a switch: all time off the processor then counts as asleep.
    static thread_local std::uint64_t readings = 0;
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return ThreadTime{std::chrono::nanoseconds(0), std::chrono::nanoseconds(0), ++readings};
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    using hundred_ns = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return ThreadTime{hundred_ns(static_cast<std::int64_t>(ticks(kernel) + ticks(user))),
                      std::chrono::nanoseconds(0), ++readings};
}

}  // namespace kestrune::os
