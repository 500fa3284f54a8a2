#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "file_list.h"
#include "path_join.h"
#include "temp_tree.h"

namespace kestrune::testing {

// What a walk must give, worked out without the engine.
struct Expected {
    std::vector<FileEntry> files;
    // Folder records, in the order a file at or below each is first kept.
    std::vector<std::string> folders;
};

inline bool ends_with_tmp(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// Pre-order with std::filesystem: a folder's files in listing order, then
// each real subfolder's tree in listing order. A link to a file counts as a
// file; a link to a folder, and a folder in `unlistable`, add nothing.
class ReferenceWalk {
public:
    explicit ReferenceWalk(bool only_tmp, std::set<std::filesystem::path> unlistable = {})
        : only_tmp_(only_tmp), unlistable_(std::move(unlistable)) {}

    Expected run(const std::filesystem::path& root) {
        Expected expected;
        chain_ = {{native(root), false}};
        walk(root, expected);
        return expected;
    }

private:
    void walk(const std::filesystem::path& folder, Expected& out) {
        if (unlistable_.count(folder)) return;
        std::vector<std::filesystem::path> subfolders;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = native(entry.path().filename());
            if (!entry.is_symlink() && entry.is_directory()) {
                subfolders.push_back(entry.path());
                continue;
            }
            if (!std::filesystem::is_regular_file(entry.path()))
                continue;  // a link to a folder, or to nothing
            if (only_tmp_ && !ends_with_tmp(name)) continue;
            for (auto& [path, recorded] : chain_)
                if (!recorded) {
                    out.folders.push_back(path);
                    recorded = true;
                }
            out.files.push_back(FileEntry{join_path(chain_.back().first, name), name,
                                          std::filesystem::file_size(entry.path())});
        }
        for (const std::filesystem::path& sub : subfolders) {
            chain_.emplace_back(join_path(chain_.back().first, native(sub.filename())), false);
            walk(sub, out);
            chain_.pop_back();
        }
    }

    bool only_tmp_;
    std::set<std::filesystem::path> unlistable_;
    std::vector<std::pair<std::string, bool>> chain_;
};

}  // namespace kestrune::testing
