#pragma once

#include <chrono>

#include "os_thread_time.h"

namespace kestrune {

// The part of `took` that a thread spent asleep (waiting for the disk, in a
// walk) between two readings of its time: neither running nor queued for a
// processor. Nothing when it never left the processor. May come out negative
// where the running time advances a tick at a time; summed, that evens out.
std::chrono::nanoseconds time_asleep(std::chrono::nanoseconds took, const os::ThreadTime& before,
                                     const os::ThreadTime& after);

// How many threads a walk lets list folders at once. A listing of folders in
// memory keeps its thread running, and `base` threads (one per core) are
// enough. A listing that waits for the disk leaves its core idle: with a
// share w of the listing time spent asleep, base / (1 - w)² threads keep the
// cores busy and the disk reading several folders at once. The share is
// taken over spans of listing time and smoothed, so that one slow folder
// moves it little, and the count never leaves [base, most].
class ThreadDemand {
public:
    // `span`: listing time summed over threads between two decisions, long
    // enough for a running time that advances a tick at a time to even out
    // over many listings.
    ThreadDemand(unsigned base, unsigned most, std::chrono::nanoseconds span);

    // One listing: how long it took, and how much of that its thread slept
    // (see time_asleep). True when the number of threads allowed changed.
    bool add(std::chrono::nanoseconds took, std::chrono::nanoseconds asleep);

    unsigned allowed() const { return allowed_; }
    unsigned most() const { return most_; }

private:
    unsigned base_;
    unsigned most_;
    std::chrono::nanoseconds span_;
    unsigned allowed_;
    double asleep_share_ = 0;
    std::chrono::nanoseconds span_took_{0};
    std::chrono::nanoseconds span_asleep_{0};
};

}  // namespace kestrune
