#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "os_scan.h"

namespace kestrune {

// The listed folders a walk keeps open so that their subfolders are opened
// relative to them (no path lookups, no length limit), shared by those
// subfolders until the last has been opened.
//
// A process may hold only so many descriptors (1024 is a common limit), and a
// tree can hold more folders waiting beside the way down than that. When an
// open fails for want of descriptors, the folders held are closed and the
// open is tried again; a folder closed that way is opened again when a
// subfolder needs it, from the nearest folder above it still open, one level
// at a time, never through a link. Every 256th level is closed only when
// nothing else is left to close, so that opening again takes few steps
// however deep the tree. While other threads of the walk are in a visit, a
// thread that finds nothing to close waits for one of them to end. Only a
// folder that the system refuses for another reason, or for want of
// descriptors while nothing of the walk's own can be closed, is not opened,
// so the same tree gives the same folders at any limit.
//
// Thread-safe: every thread of a walk shares one.
class HeldFolders {
public:
    // A listed folder with subfolders still to open.
    class Folder : public std::enable_shared_from_this<Folder> {
    public:
        Folder(std::shared_ptr<Folder> parent, std::string name)
            : parent_(std::move(parent)), name_(std::move(name)), depth_(parent_ ? parent_->depth_ + 1 : 0) {}

    private:
        friend class HeldFolders;
        const std::shared_ptr<Folder> parent_;  // none for the walk's root
        const std::string name_;                // the root's is the whole path
        const std::uint32_t depth_;
        // Guarded by the owner's mutex.
        std::shared_ptr<const os::ScanFolder> open_;  // none once closed
        std::uint32_t waiting_children_ = 0;
    };
    using FolderRef = std::shared_ptr<Folder>;

    // Marks a thread of the walk as in a visit (opening, listing, holding one
    // folder) for as long as it lives: its descriptors may then come free.
    class Visit {
    public:
        explicit Visit(HeldFolders& owner);
        ~Visit();
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

    private:
        HeldFolders& owner_;
    };

    // Opens subfolder `name` of `parent`, or the walk's root at the path
    // `name` when `parent` is none (links followed there, as the walk's own
    // folder is reached through them). Counts the subfolder as opened
    // either way.
    std::optional<os::ScanFolder> open(const FolderRef& parent, const std::string& name);

    // The walk's root is the folder reached from the one at its path by
    // `levels`, each opened inside the one before as a subfolder is (a
    // pattern's match below its base). Set before the walk starts.
    void set_root_levels(std::vector<std::string> levels) { root_levels_ = std::move(levels); }

    // The identity of the folder first opened at the root's path. The root
    // is opened again (after it was closed to make room) only while that
    // very folder is there: otherwise it counts as not opened.
    std::optional<FolderIdentity> root_identity() const;

    // Keeps `folder`, just listed, open for its `subfolders` subfolders.
    FolderRef hold(FolderRef parent, std::string name, os::ScanFolder folder, std::uint32_t subfolders);

private:
    std::shared_ptr<const os::ScanFolder> reach(Folder& folder, bool& short_of_handles);
    std::optional<os::ScanFolder> open_in(const os::ScanFolder* parent, const std::string& name,
                                          bool& short_of_handles);
    void keep(Folder& folder, const std::shared_ptr<const os::ScanFolder>& open);  // under the lock
    bool make_room();

    std::vector<std::string> root_levels_;
    mutable std::mutex mutex_;
    std::condition_variable visit_ended_;
    // Guarded by the mutex: whether the root was opened, and as which folder.
    bool root_opened_ = false;
    std::optional<FolderIdentity> root_identity_;
    // Guarded by the mutex.
    std::vector<std::weak_ptr<Folder>> held_;  // every folder given a descriptor since the last release
    std::size_t held_after_pruning_ = 0;
    unsigned visiting_ = 0;
    unsigned waiting_for_room_ = 0;
    std::uint64_t visits_ended_ = 0;
};

}  // namespace kestrune
