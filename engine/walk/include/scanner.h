#pragma once

#include <stop_token>
#include <string>
#include <vector>

#include "file_list.h"

namespace kestrune {

// The files below `dir_path` whose names match `extensions` (empty: every
// file), with their sizes. Depth-first in pre-order: a folder's own files in
// listing order, then each subfolder's tree in listing order. Links and
// junctions to folders are listed as nothing and never entered. A folder that
// cannot be listed, or whose listing fails part-way, adds nothing; a file that
// cannot be sized is left out. Never fails: problems only shrink the result.
// A requested `stop` ends the walk before its next folder, with a leading
// part of the result.
FileList scan_directory(const std::string& dir_path, const std::vector<std::string>& extensions,
                        std::stop_token stop = {});

}  // namespace kestrune
