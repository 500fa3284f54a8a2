#pragma once

#include <chrono>
#include <cstdint>

// How much of its time the calling thread has spent running, and how often it
// has given up the processor to wait (for the disk, mostly, in a walk).
// Implemented once per platform (os_thread_time_posix.cpp,
// os_thread_time_windows.cpp).
namespace kestrune::os {

struct ThreadTime {
    std::chrono::nanoseconds running{0};  // on a processor, in the program and in the system
    // Times the thread went to sleep of its own accord (waiting for the disk or
    // a lock), as opposed to being made to wait for a free processor. Where
    // the system does not count them, a number that grows with every reading:
    // all time off the processor then counts as waiting.
    std::uint64_t waits = 0;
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
