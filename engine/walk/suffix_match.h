#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// Whether the name, lower-cased, ends with one of the suffixes (lower case,
// ASCII). An empty list takes every name.
bool matches_extensions(std::string_view name, const std::vector<std::string>& extensions);

}  // namespace kestrune
