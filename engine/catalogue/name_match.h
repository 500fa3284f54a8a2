#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

namespace kestrune {

// Names compared as the system compares them: with `fold_case` (Windows)
// ASCII letters match either case.
inline char folded(char c, bool fold_case) {
    return fold_case && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

inline bool same_name(std::string_view a, std::string_view b, bool fold_case) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [fold_case](char x, char y) {
               return folded(x, fold_case) == folded(y, fold_case);
           });
}

inline bool name_ends_with(std::string_view name, std::string_view end, bool fold_case) {
    return name.size() >= end.size() && same_name(name.substr(name.size() - end.size()), end, fold_case);
}

inline bool is_one_of(std::string_view name, const auto& names, bool fold_case) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](std::string_view candidate) { return same_name(name, candidate, fold_case); });
}

}  // namespace kestrune
