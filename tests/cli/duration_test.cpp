#include <gtest/gtest.h>

#include "duration.h"

namespace kestrune::cli {
namespace {

using std::chrono::seconds;

struct DurationCase {
    const char* text;
    std::optional<seconds> expected;
};

TEST(ParseDuration, ReadsACountAndOneUnit) {
    const DurationCase cases[] = {
        {"90s", seconds(90)},        {"30m", seconds(30 * 60)},
        {"12h", seconds(12 * 3600)}, {"7d", seconds(7 * 86400)},
        {"0d", seconds(0)},          {"007d", seconds(7 * 86400)},
        {"", std::nullopt},          {"d", std::nullopt},
        {"7", std::nullopt},         {"7w", std::nullopt},
        {"7D", std::nullopt},        {"-7d", std::nullopt},
        {"7.5d", std::nullopt},      {" 7d", std::nullopt},
        {"7dd", std::nullopt},       {"99999999999999999999d", std::nullopt},
    };
    for (const DurationCase& c : cases) EXPECT_EQ(parse_duration(c.text), c.expected) << '"' << c.text << '"';
}

// Up to 100 years of 365.25 days, in whichever unit; longer ages are no
// file's, and at their extremes cannot be subtracted from today's date.
TEST(ParseDuration, TakesAtMostAHundredYears) {
    const seconds hundred_years(36525LL * 86400);
    const DurationCase cases[] = {
        {"36525d", hundred_years},      {"876600h", hundred_years},       {"52596000m", hundred_years},
        {"3155760000s", hundred_years}, {"36526d", std::nullopt},         {"876601h", std::nullopt},
        {"52596001m", std::nullopt},    {"3155760001s", std::nullopt},    {"200000d", std::nullopt},
        {"36500000d", std::nullopt},    {"3153600000000s", std::nullopt},
    };
    for (const DurationCase& c : cases) EXPECT_EQ(parse_duration(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(longest_age, hundred_years);
}

}  // namespace
}  // namespace kestrune::cli
