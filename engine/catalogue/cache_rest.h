#pragma once

#include <string_view>
#include <vector>

#include "catalogue_types.h"
#include "folder_pattern.h"
#include "path_join.h"

namespace kestrune {

// A cache folder (the XDG cache, a Flatpak or Snap app's cache) holds what
// its programs make again, so what the rows that name its parts leave of it
// is taken too. The folders of `pattern` (rule cache_rest; its base and
// below as for a `names` pattern) are each looked into: an entry that
// `taken_elsewhere` (or cache_rest_exceptions) names, or that lies below
// what they name, is left; a folder that holds something they name is
// looked into in turn; any other folder is a place of its own, walked
// whole; the files directly in a folder looked into are taken by name (no
// database, no link). Nothing is reached through a link or
// on another file system, and no database folder is taken. In sorted name
// order, a folder's own files before its subfolders.
std::vector<ScanRoot> find_cache_rest(const FolderPattern& pattern, PathStyle style = native_path_style);

// What a cache folder holds that is not made again, below each one (`*`
// within a name): never taken by find_cache_rest.
const std::vector<std::string_view>& cache_rest_exceptions();

// Whether `path` is, or lies below, a place that `pattern` names, name by
// name (`*` within one name). Both are full paths in `style`.
bool path_is_at_or_below(std::string_view path, std::string_view pattern, PathStyle style);

// Whether something that `pattern` names could lie below `path`.
bool path_leads_into(std::string_view path, std::string_view pattern, PathStyle style);

}  // namespace kestrune
