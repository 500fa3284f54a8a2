#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "catalogue_types.h"
#include "scan_types.h"

// The statistics text of a filled card: the count and total on the first line,
// then every subcategory's size; over 80 characters the subcategories split
// into two lines, the first taking the larger half. A subcategory whose entry
// in `user_files` is true may hold the user's own files (downloads, received
// files, the recycle bin): its name carries " (个人文件)".
QString category_stats_text(std::uint64_t count, std::uint64_t total_size,
                            const std::vector<kestrune::SubcategoryStat>& stats,
                            const std::vector<bool>& user_files = {});

// Which subcategories of `category` may hold the user's own files.
std::vector<bool> user_file_subcategories(const kestrune::Category& category);
