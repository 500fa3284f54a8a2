#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "name_match.h"
#include "os_scan.h"
#include "path_join.h"

namespace kestrune {

// What the catalogue's searches need of a listing and of the paths they
// compare: one rule for the pattern expansion, the searches by layout and
// the rest of a cache folder.

// Whether a listed entry is of kind `wanted`: from the listing where it says,
// else from a stat of the entry itself (never through a link).
inline bool is_kind(const os::ScanFolder& folder, const os::Listing& listing, const os::ListedEntry& entry,
                    os::EntryKind wanted) {
    if (entry.kind != os::EntryKind::unknown) return entry.kind == wanted;
    const std::optional<os::EntryStat> stat = folder.stat(listing.c_name(entry), false);
    return stat && stat->kind == wanted;
}

// Sorted as a walk sorts names: without regard to case on Windows.
inline void sort_names(std::vector<std::string>& names, bool fold_case) {
    std::sort(names.begin(), names.end(), [fold_case](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [fold_case](char x, char y) { return folded(x, fold_case) < folded(y, fold_case); });
    });
}

// The names of a path, between its separators (`\` or `/` on Windows), empty
// ones left out.
inline std::vector<std::string_view> path_names(std::string_view path, PathStyle style) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const std::size_t end = style == PathStyle::windows ? path.find_first_of("\\/") : path.find('/');
        if (end != 0) names.push_back(path.substr(0, end));
        if (end == std::string_view::npos) break;
        path.remove_prefix(end + 1);
    }
    return names;
}

}  // namespace kestrune
