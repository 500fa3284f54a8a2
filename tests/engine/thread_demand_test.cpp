#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "thread_demand.h"

namespace kestrune {
namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;

const microseconds none{0};

TEST(ListingTime, CountsWhatIsNeitherRunningNorQueuedForAProcessorAsAsleep) {
    struct Case {
        const char* name;
        microseconds took;
        os::ThreadTime before;
        os::ThreadTime after;
        ListingTime expected;
    };
    const Case cases[] = {
        {"never left the processor",
         microseconds{900},
         {microseconds{10}, none, 4},
         {microseconds{30}, none, 4},
         {microseconds{900}, none}},
        {"slept, ran a little",
         microseconds{900},
         {microseconds{10}, none, 4},
         {microseconds{110}, none, 5},
         {microseconds{900}, microseconds{800}}},
        {"queued for a processor: neither its own time nor asleep",
         microseconds{900},
         {none, microseconds{50}, 1},
         {microseconds{100}, microseconds{750}, 3},
         {microseconds{200}, microseconds{100}}},
        {"a whole tick charged to a short listing",
         microseconds{100},
         {none, none, 1},
         {microseconds{15625}, none, 2},
         {microseconds{100}, microseconds{-15525}}},
    };
    for (const Case& c : cases) {
        const ListingTime time = listing_time(c.took, c.before, c.after);
        EXPECT_EQ(time.own, c.expected.own) << c.name;
        EXPECT_EQ(time.asleep, c.expected.asleep) << c.name;
    }
}

// Listings of one kind, repeated: `took` each, `asleep` of it.
struct Listings {
    microseconds took;
    microseconds asleep;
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
const microseconds tenth_ms{100};

unsigned allowed_after(const DemandCase& c) {
    ThreadDemand demand(c.base, c.most, span);
    for (const Listings& l : c.listings)
        for (int i = 0; i < l.count; ++i) demand.add(ListingTime{l.took, l.asleep});
    return demand.allowed();
}

// 20,000 listings of 100 µs: two seconds of listing time, a hundred spans.
TEST(ThreadDemand, FollowsTheShareOfListingTimeSpentAsleep) {
    const DemandCase cases[] = {
        {"listings that never sleep keep the base", 2, 8, {{tenth_ms, none, 20000}}, 2},
        {"listings that barely sleep keep the base", 2, 8, {{tenth_ms, microseconds{5}, 20000}}, 2},
        {"listings asleep throughout get the most", 2, 8, {{tenth_ms, tenth_ms, 20000}}, 8},
        {"asleep a fifth of the time: one thread more", 2, 16, {{tenth_ms, microseconds{20}, 20000}}, 3},
        {"asleep half the time: four times the base", 2, 16, {{tenth_ms, microseconds{50}, 20000}}, 8},
        {"asleep three quarters of the time: sixteen times the base",
         1,
         32,
         {{tenth_ms, microseconds{75}, 20000}},
         16},
        {"back to the base once the folders come from memory",
         2,
         8,
         {{tenth_ms, tenth_ms, 20000}, {tenth_ms, none, 20000}},
         2},
        {"one slow folder among fast ones adds no thread",
         2,
         8,
         {{tenth_ms, none, 150}, {microseconds{5000}, microseconds{5000}, 1}, {tenth_ms, none, 5000}},
         2},
        {"most below base: base", 4, 2, {{tenth_ms, tenth_ms, 20000}}, 4},
        {"no base: one thread", 0, 0, {{tenth_ms, tenth_ms, 20000}}, 1},
    };
    for (const DemandCase& c : cases) EXPECT_EQ(allowed_after(c), c.expected) << c.name;
}

// Windows counts a thread's time a clock tick at a time: most listings seem
// not to have run at all, and the one a tick falls in seems to have run far
// longer than it took. Over spans of many ticks it evens out.
TEST(ThreadDemand, ClocksThatAdvanceATickAtATimeEvenOut) {
    const microseconds tick{15625};
    const microseconds listing{125};
    ThreadDemand running(2, 8, 20 * tick), sleeping(2, 8, 20 * tick);
    const auto add = [&](ThreadDemand& demand, bool tick_falls_here) {
        const microseconds ran = tick_falls_here ? tick : none;
        demand.add(listing_time(listing, {none, none, 0}, {ran, none, 1}));
    };
    for (int round = 0; round < 200; ++round) {
        // 125 listings of 125 µs: one tick of time taken.
        for (int i = 0; i < 125; ++i) {
            // Running throughout: the whole tick lands on one of them.
            add(running, i == 0);
            // Running a fifth of the time: a tick lands on one in five rounds.
            add(sleeping, i == 0 && round % 5 == 0);
        }
    }
    EXPECT_EQ(running.allowed(), 2u);
    // Asleep four fifths of the time: 25 times the base, up to the most.
    EXPECT_EQ(sleeping.allowed(), 8u);
}

TEST(ThreadDemand, DecidesOncePerSpanOfListingTime) {
    ThreadDemand demand(2, 8, span);
    const nanoseconds listing = span / 4;
    // Three quarters of a span asleep: no decision yet.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(demand.add(ListingTime{listing, listing}));
    EXPECT_EQ(demand.allowed(), 2u);
    // The span is full: the smoothed share is a quarter, 2 / (3/4)² threads.
    EXPECT_TRUE(demand.add(ListingTime{listing, listing}));
    EXPECT_EQ(demand.allowed(), 4u);
    // Another span asleep: a share of 7/16, 2 / (9/16)² threads.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(demand.add(ListingTime{listing, listing}));
    EXPECT_TRUE(demand.add(ListingTime{listing, listing}));
    EXPECT_EQ(demand.allowed(), 6u);
    // And a third: 2 / (27/64)², more than the most.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(demand.add(ListingTime{listing, listing}));
    EXPECT_TRUE(demand.add(ListingTime{listing, listing}));
    EXPECT_EQ(demand.allowed(), 8u);
    EXPECT_EQ(demand.most(), 8u);
}

}  // namespace
}  // namespace kestrune
