#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrune::bench {

// The suffixes of the temporary-files category, which about a fifth of the
// generated names end with (in any letter case).
const std::vector<std::string>& temp_suffixes();

struct TreeShape {
    std::uint64_t files = 1'000'000;
    std::uint64_t seed = 1;
};

struct TreeSummary {
    std::uint64_t files = 0;
    std::uint64_t folders = 0;     // below the root
    std::uint64_t temp_files = 0;  // names ending in one of temp_suffixes()
    std::uint64_t bytes = 0;
    std::vector<std::string> top_folders;  // the root's subfolders, full paths
};

// Creates, below the new folder `root`, `shape.files` files in about one
// folder per 50 files, nested up to four levels: names of mixed letter case
// and suffixes, some Chinese, sizes up to 64 KiB (sparse, so the tree costs
// little disk). The root itself holds only folders. The same shape always
// gives the same tree. Throws std::runtime_error when something cannot be
// created.
TreeSummary generate_tree(const std::string& root, const TreeShape& shape);

}  // namespace kestrune::bench
