/*
 * Checks format_size against a table of byte counts and their exact texts. A SizeCase pairs an
 * input with its text, FormatSize carries it as the test parameter, and the one test body runs for
 * two groups of cases: the steps between units, and the rounding of the second decimal.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "size_text.h"

namespace kestrune {
namespace {

struct SizeCase {
    std::uint64_t bytes;
    const char* text;
};

class FormatSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FormatSize, WritesTheTierAndTwoDecimals) { EXPECT_EQ(format_size(GetParam().bytes), GetParam().text); }

// The unit is picked from the byte count before rounding. 1048575 is below 1048576 and so stays in
// KB, where 1023.999 rounds to "1024.00 KB" rather than becoming "1.00 MB". Counts under 1024 are
// written without decimals. GB is the largest unit, so 5 * 1024 GB reads "5120.00 GB".
INSTANTIATE_TEST_SUITE_P(Tiers, FormatSize,
                         ::testing::Values(SizeCase{0, "0 B"}, SizeCase{1, "1 B"}, SizeCase{1023, "1023 B"},
                                           SizeCase{1024, "1.00 KB"}, SizeCase{1536, "1.50 KB"},
                                           SizeCase{1048575, "1024.00 KB"}, SizeCase{1048576, "1.00 MB"},
                                           SizeCase{1234567, "1.18 MB"}, SizeCase{1073741823, "1024.00 MB"},
                                           SizeCase{1073741824, "1.00 GB"},
                                           SizeCase{5ull * 1024 * 1024 * 1024 * 1024, "5120.00 GB"},
                                           SizeCase{123456789012345ull, "114978.09 GB"},
                                           SizeCase{UINT64_MAX, "17179869184.00 GB"}));

// Rounding from the double's exact value, ties to even: what some C runtimes'
// printf gets wrong.
INSTANTIATE_TEST_SUITE_P(Rounding, FormatSize,
                         ::testing::Values(SizeCase{1029, "1.00 KB"},     // 1.0048828125
                                           SizeCase{1030, "1.01 KB"},     // 1.005859375
                                           SizeCase{1152, "1.12 KB"},     // exactly 1.125
                                           SizeCase{1664, "1.62 KB"},     // exactly 1.625
                                           SizeCase{1408, "1.38 KB"},     // exactly 1.375
                                           SizeCase{1179648, "1.12 MB"},  // exactly 1.125 MiB
                                           SizeCase{2641920, "2.52 MB"},  // 2.51953125
                                           SizeCase{3904897024ull, "3.64 GB"},
                                           SizeCase{5905580032ull, "5.50 GB"}));

}  // namespace
}  // namespace kestrune
