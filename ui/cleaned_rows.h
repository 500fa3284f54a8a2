#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "catalogue_types.h"
#include "file_list_model.h"
#include "keyed_map.h"
#include "scan_types.h"

// The rows a clean was started with, category by category in the order of
// deletion, and afterwards which of their files are no longer there.
struct CleanedRows {
    std::string key;
    std::shared_ptr<const kestrune::CategoryResult> result;
    std::vector<std::size_t> rows;  // indexes into result->files, in list order
};

// The checked rows of every category that has a result and row marks, in
// catalogue order: the files of the clean a press of "🧹 清理选中" starts.
std::vector<CleanedRows> checked_rows(const std::vector<kestrune::Category>& categories,
                                      KeyedMap<kestrune::CategoryResult>& results,
                                      const KeyedMap<RowMarks>& marks);

// Of each entry's rows, those whose file is gone from its path (deleted, or
// gone before the clean came to it). A file that cannot be looked at counts
// as still there. Touches only the file system: it may run on any thread.
std::vector<std::vector<std::size_t>> gone_rows(const std::vector<CleanedRows>& cleaned);

// A card's figures for the rows that are not marked deleted: the count, the
// total and the size of each subcategory, as the statistics line shows them.
struct RemainingFigures {
    std::uint64_t count = 0;
    std::uint64_t total_size = 0;
    std::vector<kestrune::SubcategoryStat> stats;
};
RemainingFigures remaining_figures(const kestrune::Category& category, const kestrune::CategoryResult& result,
                                   const RowMarks& marks);
