#pragma once

#include <cstdint>
#include <vector>

#include "catalogue_types.h"
#include "file_list_model.h"
#include "keyed_map.h"
#include "scan_types.h"

// Where the checked files come from: the programs behind their subcategories,
// and how many of them lie in folders that may hold the user's own files.
struct CheckedSources {
    std::vector<kestrune::Program> programs;  // in catalogue order, repeats possible
    std::uint64_t user_file_count = 0;
    std::uint64_t user_file_size = 0;
};

// Each file is traced to its subcategory by the folder its scan started
// from; a file whose folder no subcategory lists counts for every
// subcategory of its category.
CheckedSources checked_sources(const std::vector<kestrune::Category>& categories,
                               const KeyedMap<kestrune::CategoryResult>& results,
                               const KeyedMap<RowMarks>& marks);
