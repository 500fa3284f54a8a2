#pragma once

#include <cstdint>
#include <vector>

#include "file_list.h"

// The orders a card's list can be shown in, besides the scan's own.
enum class SortKey { name, path, size };

// The rows of `files` ordered by `key`, as indexes into `files`. Names and
// paths compare without regard to ASCII letter case (then by their bytes,
// which is code-point order for Chinese); paths by folder, then by name in
// it. Rows with equal keys keep their scan order, both ways.
std::vector<std::uint32_t> sorted_rows(const kestrune::FileList& files, SortKey key, bool descending);
