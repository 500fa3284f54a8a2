#pragma once

#include <cstddef>
#include <stop_token>
#include <string>
#include <vector>

#include "file_list.h"

namespace kestrune {

// How a walk shares its folders among threads. The files found, and their
// order, never depend on it: only the time taken does.
struct WalkOptions {
    // Threads listing folders at once, the calling one included.
    unsigned threads = 2;
    // Starting a thread costs about as much as listing a few hundred entries,
    // so a helper starts only once this many entries have been listed and a
    // folder is waiting for it: small trees are walked by the caller alone.
    std::size_t entries_before_helper = 1024;
};

// The walk behind scan_directory (see scanner.h), on up to `options.threads`
// threads. Each folder's listing yields its kept files and its subfolders;
// the result is put together afterwards in pre-order. Should memory run out,
// the files of the folders before that point, in walk order, are returned.
// `stop` is checked before each folder: once it is requested no further
// folder is listed, and the result is a leading part in the same way.
FileList walk_directory(const std::string& dir_path, const std::vector<std::string>& extensions,
                        const WalkOptions& options, std::stop_token stop = {});

}  // namespace kestrune
