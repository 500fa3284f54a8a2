#include "thread_demand.h"

#include <algorithm>
#include <cmath>

namespace kestrune {

ListingTime listing_time(std::chrono::nanoseconds took, const os::ThreadTime& before,
                         const os::ThreadTime& after) {
    const std::chrono::nanoseconds own = took - (after.queued - before.queued);
    if (after.switches == before.switches) return ListingTime{own, std::chrono::nanoseconds(0)};
    return ListingTime{own, own - (after.running - before.running)};
}

ThreadDemand::ThreadDemand(unsigned base, unsigned most, std::chrono::nanoseconds span)
    : base_(std::max(base, 1u)), most_(std::max(most, base_)), span_(span), allowed_(base_) {}

bool ThreadDemand::add(const ListingTime& listing) {
    span_own_ += listing.own;
    // Summed with its sign: a clock that advances a tick at a time charges a
    // whole tick to the one listing it falls in, more than that listing took.
    span_asleep_ += listing.asleep;
    if (span_own_ < span_) return false;
    const double share = std::clamp(
        static_cast<double>(span_asleep_.count()) / static_cast<double>(span_own_.count()), 0.0, 1.0);
    span_own_ = span_asleep_ = std::chrono::nanoseconds{0};
    asleep_share_ += (share - asleep_share_) / 4;
    // Threads that sleep at random moments leave cores idle at times even
    // when, on average, base / (1 - w) of them would fill them; and the disk
    // serves more reads at once about as fast as one. So the walk keeps
    // base / (1 - w)² threads: with half the time asleep, four times the base.
    const double running_share = std::max(1 - asleep_share_, std::sqrt(static_cast<double>(base_) / most_));
    // Rounded to the nearest: a few waits in a walk of folders in memory add no thread.
    const auto wanted = static_cast<unsigned>(std::lround(base_ / (running_share * running_share)));
    const unsigned before = allowed_;
    allowed_ = std::clamp(wanted, base_, most_);
    return allowed_ != before;
}

}  // namespace kestrune
