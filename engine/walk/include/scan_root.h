#pragma once

#include <stop_token>
#include <string>
#include <vector>

#include "file_filter.h"
#include "file_list.h"
#include "folder_pattern.h"
#include "stream_walk.h"

namespace kestrune {

// The files a scan takes at `root` that `filter` keeps (by default, or from
// a list of suffixes, the names they match; no suffix: every file). A folder is walked as scan_directory
// walks it, but no database is listed and no database folder entered (database_names.h); of a files root only
// the files directly in its folder whose names match its pattern are taken, in sorted name order, never a
// folder: on Linux only regular files, on Windows a link to a file too, taken as itself as every walk there
// takes it (removed as a link, its target never opened).
FileList scan_root(const ScanRoot& root, const FileFilter& filter, std::stop_token stop = {});

// The same files, each handed to `on_file` as it is found (see
// stream_directory).
void stream_root(const ScanRoot& root, const FileFilter& filter, const FileSink& on_file,
                 std::stop_token stop = {});

}  // namespace kestrune
