#include "scanner.h"

#include "parallel_walk.h"

namespace kestrune {

FileList scan_directory(const std::string& dir_path, const std::vector<std::string>& extensions,
                        std::stop_token stop) {
    // WalkOptions' defaults: a thread per processor this process may use
    // (with a warm cache the walk is processor time in the kernel, which
    // each core takes its share of), more while the listings wait for the
    // disk, and one alone for a small tree (see bench/README.md).
    FileList files = walk_directory(dir_path, extensions, WalkOptions{}, std::move(stop));
    files.shrink_to_fit();
    return files;
}

}  // namespace kestrune
