#pragma once

#include <chrono>

#include "os_thread_time.h"

namespace kestrune {

// How a thread spent the time `took` between two readings of its time.
struct ListingTime {
    // Less the time queued for a processor, which depends on what else runs.
    std::chrono::nanoseconds own;
    // Neither running nor queued (waiting for the disk, in a walk); nothing
    // when the thread never left the processor. May come out negative where
    // the running time advances a tick at a time; summed, that evens out.
    std::chrono::nanoseconds asleep;
};
ListingTime listing_time(std::chrono::nanoseconds took, const os::ThreadTime& before,
                         const os::ThreadTime& after);

// How many threads a walk lets list folders at once. A listing of folders in
// memory keeps its thread running, and `base` threads (one per core) are
// enough. A listing that waits for the disk leaves its core idle: with a
// share w of the listing time (queues for a processor left out) asleep, base / (1 - w)² threads keep the
// cores busy and the disk reading several folders at once. The share is
// taken over spans of listing time and smoothed, so that one slow folder
// moves it little, and the count never leaves [base, most].
class ThreadDemand {
public:
    // `span`: listing time summed over threads between two decisions, long
    // enough for a running time that advances a tick at a time to even out
    // over many listings.
    ThreadDemand(unsigned base, unsigned most, std::chrono::nanoseconds span);

    // One listing. True when the number of threads allowed changed.
    bool add(const ListingTime& listing);

    unsigned allowed() const { return allowed_; }
    unsigned most() const { return most_; }

private:
    unsigned base_;
    unsigned most_;
    std::chrono::nanoseconds span_;
    unsigned allowed_;
    double asleep_share_ = 0;
    std::chrono::nanoseconds span_own_{0};
    std::chrono::nanoseconds span_asleep_{0};
};

}  // namespace kestrune
