#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "file_list.h"

namespace kestrune::os {

// The folders from a root of a FileList down to one of its folders, opened one
// level at a time and kept for the next entry: entries come folder by folder,
// so each shares most or all of the previous one's chain.
template <class Handle>
class FolderChain {
public:
    // The open handle of `folder`, or nullptr when a level could not be
    // opened. `open(id, parent)` opens folder `id` inside the open `parent`
    // (nullptr for a root) and returns its handle or nullopt.
    template <class Open>
    const Handle* reach(const FileList& files, FileList::FolderId folder, Open open) {
        // Most entries lie in the folder of the one before.
        if (!open_.empty() && open_.size() == chain_.size() && chain_.back() == folder) return &open_.back();
        std::vector<FileList::FolderId> wanted;
        for (auto at = folder; at != FileList::no_folder; at = files.folder_parent(at)) wanted.push_back(at);
        std::reverse(wanted.begin(), wanted.end());
        std::size_t common = 0;
        while (common < open_.size() && common < wanted.size() && chain_[common] == wanted[common]) ++common;
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(common), open_.end());
        chain_ = std::move(wanted);
        while (open_.size() < chain_.size()) {
            std::optional<Handle> next = open(chain_[open_.size()], open_.empty() ? nullptr : &open_.back());
            if (!next) return nullptr;
            open_.push_back(std::move(*next));
        }
        return &open_.back();
    }

private:
    std::vector<FileList::FolderId> chain_;
    std::vector<Handle> open_;  // may stop short of chain_ where opening failed
};

}  // namespace kestrune::os
