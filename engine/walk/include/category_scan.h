#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_types.h"
#include "leftover_search.h"
#include "scan_types.h"

namespace kestrune {

// What a walk of one category reports while it goes. Every member may be
// left empty.
struct CategoryScanHooks {
    // Receives each file as it is found, with the index of its subcategory.
    // When set the files are handed out instead of kept: the result's list
    // stays empty and memory stays bounded however many files there are.
    std::function<void(std::size_t subcategory, std::string_view path, std::uint64_t size)> on_file;
    // Called after each folder with the number of the category's files found so far.
    std::function<void(std::uint64_t files_so_far)> folder_done;
    // Checked before each folder and inside the walk of one: once it is
    // requested the walk ends and the result is a leading part. Check it.
    std::stop_token stop;
    // Windows' own cleanups: before each handler is asked, how far the
    // category is (0 to 1) and "正在估算: <name>...".
    std::function<void(double done, const std::string& text)> estimating;
    // The searches of the application-data folders, shared by the
    // categories of one scan so that each folder is searched once
    // (LeftoverSearches); without them each category searches for itself.
    LeftoverSearches* searches = nullptr;
};

struct CategoryScan {
    // Its files (none when they were handed to `on_file`), their number and
    // size, and each subcategory's number of files.
    CategoryResult result;
    std::vector<SubcategoryStat> stats;  // one per subcategory, in catalogue order
    bool exists = false;                 // at least one of its folders exists
};

// Walks one category as the scan does: its subcategories in order, each
// one's places in order (subcategory_roots: its folders, then what its
// patterns find now), each with its suffix rule (suffix_rule). Never fails: running out of memory ends the
// walk with what it found so far.
CategoryScan scan_category(const Category& category, const CategoryScanHooks& hooks = {});

}  // namespace kestrune
