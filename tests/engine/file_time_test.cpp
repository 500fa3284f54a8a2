#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <ostream>

#include "os_file_time.h"

namespace kestrune::os {

void PrintTo(const FileTime& time, std::ostream* out) {
    *out << time.seconds << " s " << time.nanoseconds << " ns";
}

namespace {

constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();

// A FILETIME's 100-ns ticks since 1601, whatever their value: before 1601,
// at 1970, past 2262 (where nanoseconds since 1970 overflow), at both ends.
TEST(FileTime, ReadsAnyCountOfTicksSince1601) {
    const struct {
        std::int64_t ticks;
        FileTime expected;
    } cases[] = {
        {0, {-11'644'473'600, 0}},
        {116'444'736'000'000'000, {0, 0}},
        {116'444'736'000'000'001, {0, 100}},
        {116'444'735'999'999'999, {-1, 999'999'900}},
        {-1, {-11'644'473'601, 999'999'900}},
        {(10'413'792'000 + 11'644'473'600) * 10'000'000, {10'413'792'000, 0}},  // 2300-01-01
        {int64_max, {922'337'203'685 - 11'644'473'600, 477'580'700}},
        {int64_min, {-922'337'203'686 - 11'644'473'600, 522'419'200}},
    };
    for (const auto& c : cases) EXPECT_EQ(file_time_from_ticks_1601(c.ticks), c.expected) << c.ticks;
}

TEST(FileTime, ReadsTheClockToTheNanosecond) {
    using std::chrono::system_clock;
    const auto at = [](std::int64_t nanoseconds) {
        return file_time_of(system_clock::time_point(
            std::chrono::duration_cast<system_clock::duration>(std::chrono::nanoseconds(nanoseconds))));
    };
    EXPECT_EQ(at(0), (FileTime{0, 0}));
    EXPECT_EQ(at(1'500'000'000), (FileTime{1, 500'000'000}));
    EXPECT_EQ(at(-1'500'000'000), (FileTime{-2, 500'000'000}));
    // The clock's last instant (2262-04-11) comes before a date in 2300.
    EXPECT_LT(file_time_of(system_clock::time_point::max()), (FileTime{10'413'792'000, 0}));
    EXPECT_GT(file_time_of(system_clock::time_point::min()), (FileTime{-10'413'792'000, 0}));
}

}  // namespace
}  // namespace kestrune::os
