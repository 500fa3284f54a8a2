#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "file_list.h"
#include "volume_caches.h"

namespace kestrune {

struct SubcategoryStat {
    std::string name;
    std::uint64_t size = 0;
    friend bool operator==(const SubcategoryStat&, const SubcategoryStat&) = default;
};

struct CategoryResult {
    FileList files;
    std::uint64_t total_size = 0;
    std::uint64_t count = 0;
    // How many files each subcategory found, in catalogue order. A
    // subcategory's files follow the previous one's in `files`, so these
    // counts tell the subcategory of every row.
    std::vector<std::uint64_t> subcategory_files;
    // Windows' own cleanups (windows_cleanup_key): row i of `files` stands
    // for handlers[i], not for a file. Empty for every other category.
    std::vector<HandlerRow> handlers;
};

}  // namespace kestrune
