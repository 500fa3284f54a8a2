#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_types.h"
#include "file_list.h"

namespace kestrune::cli {

struct Count {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;

    void add(std::uint64_t size) {
        ++files;
        bytes += size;
    }
    void add(const Count& other) {
        files += other.files;
        bytes += other.bytes;
    }
};

// The categories of the catalogue whose keys are in `keys`, in catalogue
// order (the order of scanning and deleting); all of them when `keys` is
// empty.
std::vector<const Category*> chosen_categories(const std::vector<Category>& catalogue,
                                               const std::vector<std::string>& keys);

// Whether at least one of the category's folders exists.
bool category_exists(const Category& category);

// Called after each folder of a scan with the files found so far.
using FolderDone = std::function<void(std::uint64_t files_so_far)>;

struct CategoryFiles {
    FileList files;                    // subcategories in order, folders in order within each
    std::vector<Count> subcategories;  // one per subcategory, in catalogue order
    Count total;
};

// One category, walked as the window's scan walks it, with the number of
// files per subcategory too. Incomplete when `stop` was requested: check it.
CategoryFiles scan_category_files(const Category& category, std::stop_token stop,
                                  const FolderDone& folder_done = {});

// Receives each file of a streamed scan with the index of its subcategory.
using CategoryFileSink =
    std::function<void(std::size_t subcategory, std::string_view path, std::uint64_t size)>;

// The same files and counts, each handed to `on_file` as it is found instead
// of kept (the returned list stays empty): memory does not grow with them.
CategoryFiles stream_category_files(const Category& category, std::stop_token stop,
                                    const CategoryFileSink& on_file, const FolderDone& folder_done = {});

}  // namespace kestrune::cli
