#pragma once

#include <string>
#include <vector>

#include "folder_pattern.h"
#include "temp_tree.h"

namespace kestrune {

// The places a search found, relative to `tree`'s root and with `/` between
// names on every system.
inline std::vector<std::string> relative_paths(const testing::TempTree& tree,
                                               const std::vector<ScanRoot>& roots) {
    std::vector<std::string> paths;
    const std::string root = tree.native_root();
    for (const ScanRoot& found : roots) {
        std::string path = found.path.substr(root.size() + 1);
        for (char& c : path)
            if (c == '\\') c = '/';
        paths.push_back(path);
    }
    return paths;
}

}  // namespace kestrune
