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

}  // namespace
}  // namespace kestrune::cli
