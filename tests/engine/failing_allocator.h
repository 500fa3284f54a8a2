#pragma once

#include <atomic>

namespace kestrune::testing {

// Allocation for the whole engine test program goes through operator new
// here: ordinary, unless a test sets a number of allocations after which
// every further one fails (negative: never fail).
extern std::atomic<long> allocations_left;

// Fails every allocation after the next `count` while it lives.
class FailAllocationsAfter {
public:
    explicit FailAllocationsAfter(long count) { allocations_left = count; }
    ~FailAllocationsAfter() { allocations_left = -1; }
    FailAllocationsAfter(const FailAllocationsAfter&) = delete;
    FailAllocationsAfter& operator=(const FailAllocationsAfter&) = delete;
};

}  // namespace kestrune::testing
