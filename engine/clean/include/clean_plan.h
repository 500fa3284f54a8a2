#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "catalogue_types.h"
#include "file_list.h"
#include "scan_types.h"
#include "volume_caches.h"

namespace kestrune {

// One category's part of a selection: its scan result and which of its rows
// are checked (every row when `checked` is empty).
struct CategorySelection {
    const Category* category = nullptr;
    const CategoryResult* result = nullptr;
    std::function<bool(std::size_t row)> checked;
};

// Where the checked files come from.
struct CheckedSources {
    // The programs behind the subcategories that checked files came from, in
    // catalogue order, repeats possible.
    std::vector<Program> programs;
    // The checked files in subcategories that may hold the user's own files
    // (downloads, files received in a chat, the recycle bin).
    std::uint64_t user_file_count = 0;
    std::uint64_t user_file_size = 0;
};

// Everything a clean of a selection needs: what clean_thread deletes, what
// its events must carry, and what to tell the user before it starts.
struct CleanPlan {
    FileList files;
    // For CleanEvents::recycle_bin_folders: trashed folders the clean
    // empties go too.
    std::vector<std::string> recycle_bin_folders;
    CheckedSources sources;
    // Windows' own cleanup handlers to run after the files
    // (CleanEvents::cleanup_handlers).
    std::vector<CleanupHandler> handlers = {};
};

// The checked rows of the windows_cleanup category whose handlers told
// their sizes, in row order. Its rows are never among selected_files.
std::vector<CleanupHandler> checked_handlers(const std::vector<CategorySelection>& selection);

// The checked files: the categories in the order given, then the rows in
// list order. That is the order of deletion.
FileList selected_files(const std::vector<CategorySelection>& selection);

// Each checked row is traced to its subcategory by the result's
// subcategory_files; a row beyond those counts (a result that has none)
// counts for every subcategory of its category.
CheckedSources checked_sources(const std::vector<CategorySelection>& selection);

// The clean of `selection` (in catalogue order) from `catalogue`: the one way
// the window and the command line set up a clean.
CleanPlan plan_clean(const std::vector<Category>& catalogue, const std::vector<CategorySelection>& selection);

}  // namespace kestrune
