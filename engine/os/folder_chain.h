#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "file_list.h"

namespace kestrune::os {

// What opening one level of a chain gave.
template <class Handle>
struct Opened {
    std::optional<Handle> handle;
    bool short_of_handles = false;  // the process ran out of handles: closing some may help
    // A root that is not the folder the scan listed there (another folder,
    // or one reached through a link put on its path): nothing below it is
    // touched.
    bool other_folder = false;
};

// The folders from a root of a FileList down to one of its folders, opened one
// level at a time and kept for the next entry: entries come folder by folder,
// so each shares most or all of the previous one's chain.
//
// Not every level stays open: a tree thousands of folders deep would need a
// descriptor per level, more than a process may have. Kept are the root, the
// deepest `window` levels (siblings and parents near the bottom come cheap)
// and every `stride`-th level, from which a closed level is opened again one
// step at a time, each step relative to the one above as before. When the
// system runs short of handles anyway, everything but the root and the level
// being opened from is closed and the step is tried once more.
template <class Handle>
class FolderChain {
public:
    static constexpr std::size_t window = 16;
    static constexpr std::size_t stride = 256;

    // The open handle of `folder`, or nullptr when a level could not be
    // opened. `open(id, parent)` opens folder `id` inside the open `parent`
    // (nullptr for a root) and returns an Opened<Handle>.
    template <class Open>
    const Handle* reach(const FileList& files, FileList::FolderId folder, Open open) {
        // Most entries lie in the folder of the one before.
        if (!open_.empty() && open_.size() == chain_.size() && chain_.back() == folder) return &*open_.back();
        std::vector<FileList::FolderId> wanted;
        for (auto at = folder; at != FileList::no_folder; at = files.folder_parent(at)) wanted.push_back(at);
        std::reverse(wanted.begin(), wanted.end());
        std::size_t common = 0;
        while (common < open_.size() && common < wanted.size() && chain_[common] == wanted[common]) ++common;
        // Go on from the deepest level of the shared part that is still open.
        while (common > 0 && !open_[common - 1]) --common;
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(common), open_.end());
        chain_ = std::move(wanted);
        bool released = false;
        while (open_.size() < chain_.size()) {
            const Handle* parent = open_.empty() ? nullptr : &*open_.back();
            Opened<Handle> next = open(chain_[open_.size()], parent);
            if (!next.handle) {
                if (next.short_of_handles && !released && release()) {
                    released = true;
                    continue;
                }
                return nullptr;
            }
            released = false;
            open_.push_back(std::move(next.handle));
            thin_out();
        }
        return &*open_.back();
    }

private:
    // Closes the level that has just left the window, unless it is kept.
    void thin_out() {
        if (open_.size() <= window) return;
        const std::size_t level = open_.size() - 1 - window;
        if (level != 0 && level % stride != 0) open_[level].reset();
    }

    // Closes every level but the root and the deepest; false when nothing closed.
    bool release() {
        bool any = false;
        for (std::size_t level = 1; level + 1 < open_.size(); ++level) {
            if (open_[level]) {
                open_[level].reset();
                any = true;
            }
        }
        return any;
    }

    std::vector<FileList::FolderId> chain_;
    // One per level reached, open or closed; the deepest is always open. May
    // stop short of chain_ where opening failed.
    std::vector<std::optional<Handle>> open_;
};

}  // namespace kestrune::os
