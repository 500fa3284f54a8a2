#include "scanner.h"

#include "parallel_walk.h"

namespace kestrune {

FileList scan_directory(const std::string& dir_path, const std::vector<std::string>& extensions,
                        std::stop_token stop) {
    // WalkOptions' two threads: with a warm cache the walk is mostly time in
    // the kernel, and a second thread nearly halves it. With a cold cache
    // every listing also waits for the disk, and the walk adds threads to
    // keep both cores busy meanwhile (see bench/README.md).
    FileList files = walk_directory(dir_path, extensions, WalkOptions{}, std::move(stop));
    files.shrink_to_fit();
    return files;
}

}  // namespace kestrune
