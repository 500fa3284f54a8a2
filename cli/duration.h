#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrune::cli {

// The longest age a clean may be asked to keep files for: 100 years of
// 365.25 days. Longer ages mean no file, and at their extremes could not be
// subtracted from today's date.
inline constexpr std::chrono::seconds longest_age{std::int64_t{36'525} * 24 * 60 * 60};

// A duration as written on the command line: a whole number and one unit,
// s, m, h or d ("90s", "30m", "12h", "7d"), at most longest_age. nullopt for
// anything else, including a missing unit and a longer duration.
std::optional<std::chrono::seconds> parse_duration(std::string_view text);

}  // namespace kestrune::cli
