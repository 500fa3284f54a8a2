#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue_types.h"
#include "path_join.h"

namespace kestrune {

class LeftoverSearches;

// Whether `name` matches `pattern`, in which `*` stands for any run of
// characters, none included. With `fold_case` ASCII letters match either
// case, as Windows compares names.
bool matches_name_pattern(std::string_view name, std::string_view pattern, bool fold_case);

// One place a scan searches: a folder, walked whole, or with `files` only
// those files directly in it whose names match `file_pattern`. `path` is
// the folder as the user reads it. A pattern's match is kept as the levels
// below the pattern's base that lead to it: the walk opens `base` and then
// each of `levels` inside the one before, never through a link, so that
// what the expansion found is what is walked, whatever has been put at its
// path since; the files' list has `base` as its root. Without levels `path`
// itself is opened.
struct ScanRoot {
    std::string path;
    bool files = false;
    std::string file_pattern = {};
    std::string base = {};
    std::vector<std::string> levels = {};
    friend bool operator==(const ScanRoot&, const ScanRoot&) = default;
};

// The places `pattern` names now: at each `*` the matching folders in sorted
// name order, each kept as its levels below the base. Below the base nothing is reached through a link, a
// junction or a mount point, exactly as a walk goes; a folder that cannot be listed matches nothing. Nothing
// when the base is missing.
std::vector<ScanRoot> expand_pattern(const FolderPattern& pattern, PathStyle style = native_path_style);

// The pattern as the user reads it: its base and the part below joined.
std::string pattern_text(const FolderPattern& pattern, PathStyle style = native_path_style);

// Every place a scan of `sub` searches, in order: its paths, then the
// places of each of its patterns. With `searches` the search rules' bases
// are searched once for the whole scan (LeftoverSearches).
std::vector<ScanRoot> subcategory_roots(const Subcategory& sub, PathStyle style = native_path_style,
                                        LeftoverSearches* searches = nullptr);

// The suffix rule `sub`'s files are taken by: its own, or else its category's.
const std::vector<std::string>& suffix_rule(const Category& category, const Subcategory& sub);

}  // namespace kestrune
