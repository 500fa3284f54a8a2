#pragma once

#include <chrono>
#include <cstdint>

// How the calling thread has spent its time so far: running, queued for a
// processor, or otherwise asleep (waiting for the disk, mostly, in a walk).
// Implemented once per platform (os_thread_time_posix.cpp,
// os_thread_time_windows.cpp).
namespace kestrune::os {

struct ThreadTime {
    std::chrono::nanoseconds running{0};  // on a processor, in the program and in the system
    // Ready to run but waiting for a processor; 0 where the system does not say.
    std::chrono::nanoseconds queued{0};
    // Grows whenever the thread may have left the processor: where queued
    // time is known, at every switch; else at each sleep of its own accord
    // (Linux without scheduler statistics), or at every reading (Windows).
    std::uint64_t switches = 0;
};

ThreadTime this_thread_time();

// How coarsely `running` advances. Windows charges a thread's time a clock
// tick at a time; Linux counts it to the nanosecond.
#ifdef _WIN32
inline constexpr std::chrono::microseconds thread_time_grain{15625};
#else
inline constexpr std::chrono::microseconds thread_time_grain{1000};
#endif

}  // namespace kestrune::os
