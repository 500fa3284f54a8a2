#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "scan_types.h"

// The statistics text of a filled card: the count and total on the first line,
// then every subcategory's size; over 80 characters the subcategories split
// into two lines, the first taking the larger half.
QString category_stats_text(std::uint64_t count, std::uint64_t total_size,
                            const std::vector<kestrune::SubcategoryStat>& stats);
