#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "file_filter.h"

namespace kestrune {

// Receives one found file: its full path and its size.
using FileSink = std::function<void(std::string_view path, std::uint64_t size)>;

// The files scan_directory (scanner.h) would list, in the same order, handed
// to `on_file` while the walk goes on instead of gathered in a list: memory
// stays bounded by a few folders' listings however many files there are.
// `threads` list folders at once (the calling one, which also calls `on_file`,
// included); those ahead of it list the next folders in walk order and wait
// when a few dozen folders are listed and not yet handed out. Listing, with
// a stat per kept file, is most of the work: by default (`threads` 0) two
// threads list ahead while the calling one hands out files, three where the
// process may use more than two processors (usable_cores(), thread_start.h).
// A requested `stop` ends the walk before its next folder. With
// `leave_out_databases` no database is handed out and no database folder
// walked (database_names.h).
void stream_directory(const std::string& dir_path, const FileFilter& filter, const FileSink& on_file,
                      std::stop_token stop = {}, unsigned threads = 0, bool leave_out_databases = false);

// The same of the folder reached from the one at `dir_path` by `levels`,
// each opened inside the one before, never through a link (a pattern's
// match below its base).
void stream_directory(const std::string& dir_path, const std::vector<std::string>& levels,
                      const FileFilter& filter, const FileSink& on_file, std::stop_token stop = {},
                      unsigned threads = 0, bool leave_out_databases = false);

}  // namespace kestrune
