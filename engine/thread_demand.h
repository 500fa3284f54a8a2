#pragma once

#include <chrono>

namespace kestrune {

// How many threads a walk lets list folders at once. A listing of folders in
// memory keeps its thread running, and `base` threads (one per core) are
// enough. A listing that waits for the disk leaves its core idle: with a
// share w of the listing time spent waiting, base / (1 - w) threads keep the
// cores as busy, and the disk gets that many reads at once. The share is
// taken over spans of listing time and smoothed, so that one slow folder
// moves it little, and the count never leaves [base, most].
class ThreadDemand {
public:
    // `span`: listing time summed over threads between two decisions, long
    // enough for a running time that advances a tick at a time to even out
    // over many listings.
    ThreadDemand(unsigned base, unsigned most, std::chrono::nanoseconds span);

    // One listing: how long it took and how long its thread ran meanwhile;
    // `slept` when the thread went to sleep of its own accord (the time off
    // the processor was then spent waiting, not queued behind other threads).
    // True when the number of threads allowed changed.
    bool add(std::chrono::nanoseconds took, std::chrono::nanoseconds ran, bool slept);

    unsigned allowed() const { return allowed_; }
    unsigned most() const { return most_; }

private:
    unsigned base_;
    unsigned most_;
    std::chrono::nanoseconds span_;
    unsigned allowed_;
    double waiting_share_ = 0;
    std::chrono::nanoseconds span_took_{0};
    std::chrono::nanoseconds span_waited_{0};
};

}  // namespace kestrune
