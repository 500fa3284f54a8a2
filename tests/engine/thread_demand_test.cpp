#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "thread_demand.h"

namespace kestrune {
namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;

// Listings of one kind, repeated: `took` each, `ran` of it on a processor.
struct Listings {
    microseconds took;
    microseconds ran;
    bool slept;
    int count;
};

struct DemandCase {
    const char* name;
    unsigned base;
    unsigned most;
    std::vector<Listings> listings;
    unsigned expected;
};

const std::chrono::milliseconds span{20};

unsigned allowed_after(const DemandCase& c) {
    ThreadDemand demand(c.base, c.most, span);
    for (const Listings& l : c.listings)
        for (int i = 0; i < l.count; ++i) demand.add(l.took, l.ran, l.slept);
    return demand.allowed();
}

// 200 listings of 100 µs make a second of listing time: 50 spans.
const microseconds tenth_ms{100};
const microseconds none{0};

TEST(ThreadDemand, FollowsTheShareOfListingTimeSpentWaiting) {
    const DemandCase cases[] = {
        {"listings that run throughout keep the base", 2, 8, {{tenth_ms, tenth_ms, false, 20000}}, 2},
        {"listings that sleep but barely wait keep the base",
         2,
         8,
         {{tenth_ms, microseconds{95}, true, 20000}},
         2},
        {"listings that wait throughout get the most", 2, 8, {{tenth_ms, none, true, 20000}}, 8},
        {"waiting half the time doubles the base", 2, 16, {{tenth_ms, microseconds{50}, true, 20000}}, 4},
        {"waiting three quarters of the time: four times the base",
         1,
         16,
         {{tenth_ms, microseconds{25}, true, 20000}},
         4},
        {"time off the processor without sleeping is a queue for a core, not the disk",
         2,
         8,
         {{tenth_ms, none, false, 20000}},
         2},
        {"back to the base once the folders come from memory",
         2,
         8,
         {{tenth_ms, none, true, 20000}, {tenth_ms, tenth_ms, false, 20000}},
         2},
        {"one slow folder among fast ones adds no thread",
         2,
         8,
         {{tenth_ms, tenth_ms, false, 150},
          {microseconds{5000}, none, true, 1},
          {tenth_ms, tenth_ms, false, 5000}},
         2},
        {"most below base: base", 4, 2, {{tenth_ms, none, true, 20000}}, 4},
        {"no base: one thread", 0, 0, {{tenth_ms, none, true, 20000}}, 1},
    };
    for (const DemandCase& c : cases) EXPECT_EQ(allowed_after(c), c.expected) << c.name;
}

// Windows counts a thread's time a clock tick at a time: most listings seem
// not to have run at all, and the one a tick falls in seems to have run far
// longer than it took. Over a span it evens out.
TEST(ThreadDemand, ClocksThatAdvanceATickAtATimeEvenOut) {
    const microseconds tick{15625};
    ThreadDemand running(2, 8, 20 * tick), waiting(2, 8, 20 * tick);
    for (int round = 0; round < 200; ++round) {
        // 125 listings of 125 µs: one tick of time taken.
        for (int i = 0; i < 125; ++i) {
            // Running throughout: the whole tick lands on one of them.
            running.add(microseconds{125}, i == 0 ? tick : none, true);
            // Running a fifth of the time: a tick lands on one in five rounds.
            waiting.add(microseconds{125}, i == 0 && round % 5 == 0 ? tick : none, true);
        }
    }
    EXPECT_EQ(running.allowed(), 2u);
    // Waiting four fifths of the time: five times the base, up to the most.
    EXPECT_EQ(waiting.allowed(), 8u);
}

TEST(ThreadDemand, DecidesOncePerSpanOfListingTime) {
    ThreadDemand demand(2, 8, span);
    const nanoseconds listing = span / 4;
    // Three quarters of a span of waiting: no decision yet.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(demand.add(listing, nanoseconds{0}, true));
    EXPECT_EQ(demand.allowed(), 2u);
    // The span is full: half the smoothed share waits, so twice the base.
    EXPECT_TRUE(demand.add(listing, nanoseconds{0}, true));
    EXPECT_EQ(demand.allowed(), 4u);
    // Another span of waiting: three quarters, four times the base, up to the most.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(demand.add(listing, nanoseconds{0}, true));
    EXPECT_TRUE(demand.add(listing, nanoseconds{0}, true));
    EXPECT_EQ(demand.allowed(), 8u);
    EXPECT_EQ(demand.most(), 8u);
}

}  // namespace
}  // namespace kestrune
