#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace kestrune::cli {

// A duration as written on the command line: a whole number and one unit,
// s, m, h or d ("90s", "30m", "12h", "7d"). nullopt for anything else,
// including a missing unit and a count too large to hold.
std::optional<std::chrono::seconds> parse_duration(std::string_view text);

}  // namespace kestrune::cli
