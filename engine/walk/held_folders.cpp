#include "held_folders.h"

#include <algorithm>
#include <utility>

namespace kestrune {
namespace {

// The levels closed last: the deepest tree walked at a low limit reopens a
// folder at most this many steps below one still open.
constexpr std::uint32_t anchor_stride = 256;

}  // namespace

HeldFolders::Visit::Visit(HeldFolders& owner) : owner_(owner) {
    std::lock_guard lock(owner_.mutex_);
    ++owner_.visiting_;
}

HeldFolders::Visit::~Visit() {
    bool waited_for = false;
    {
        std::lock_guard lock(owner_.mutex_);
        --owner_.visiting_;
        ++owner_.visits_ended_;
        waited_for = owner_.waiting_for_room_ > 0;
    }
    if (waited_for) owner_.visit_ended_.notify_all();
}

std::optional<os::ScanFolder> HeldFolders::open(const FolderRef& parent, const std::string& name) {
    std::shared_ptr<const os::ScanFolder> at;
    if (parent) {
        std::lock_guard lock(mutex_);
        at = parent->open_;
        // The last subfolder to be opened closes its parent, once done with it.
        if (parent->waiting_children_ > 0 && --parent->waiting_children_ == 0) parent->open_.reset();
    }
    for (;;) {
        bool short_of_handles = false;
        if (parent && !at) at = reach(*parent, short_of_handles);
        std::optional<os::ScanFolder> folder;
        if (!parent || at) folder = open_in(at.get(), name, short_of_handles);
        if (folder || !short_of_handles || !make_room()) return folder;
    }
}

HeldFolders::FolderRef HeldFolders::hold(FolderRef parent, std::string name, os::ScanFolder folder,
                                         std::uint32_t subfolders) {
    auto held = std::make_shared<Folder>(std::move(parent), std::move(name));
    const auto open = std::make_shared<const os::ScanFolder>(std::move(folder));
    std::lock_guard lock(mutex_);
    held->waiting_children_ = subfolders;
    keep(*held, open);
    return held;
}

// The open folder `folder`, opened again if it was closed to make room.
std::shared_ptr<const os::ScanFolder> HeldFolders::reach(Folder& folder, bool& short_of_handles) {
    // From `folder` up to, not including, the nearest folder still open; the
    // root too when none is.
    std::vector<Folder*> closed;
    std::shared_ptr<const os::ScanFolder> at;
    {
        std::lock_guard lock(mutex_);
        for (Folder* level = &folder; level; level = level->parent_.get()) {
            if (level->open_) {
                at = level->open_;
                break;
            }
            closed.push_back(level);
        }
    }
    for (auto level = closed.rbegin(); level != closed.rend(); ++level) {
        std::optional<os::ScanFolder> opened;
        // Room made on the way closes the levels kept so far, never the one
        // in hand: each step goes one level further down.
        while (!(opened = open_in(at.get(), (*level)->name_, short_of_handles)))
            if (!short_of_handles || !make_room()) return nullptr;
        at = std::make_shared<const os::ScanFolder>(std::move(*opened));
        std::lock_guard lock(mutex_);
        // Kept for the other subfolders still to come from it.
        if ((*level)->waiting_children_ > 0 && !(*level)->open_) keep(**level, at);
    }
    return at;
}

std::optional<os::ScanFolder> HeldFolders::open_in(const os::ScanFolder* parent, const std::string& name,
                                                   bool& short_of_handles) {
    short_of_handles = false;
    if (parent) return parent->open_child(name.c_str(), &short_of_handles);
    std::optional<os::ScanFolder> root = os::ScanFolder::open_root(name, &short_of_handles);
    if (!root) return root;
    const std::optional<FolderIdentity> identity = root->identity();
    {
        std::lock_guard lock(mutex_);
        if (!root_opened_) {
            root_opened_ = true;
            root_identity_ = identity;
        } else if (!identity || identity != root_identity_) {
            return std::nullopt;
        }
    }
    for (const std::string& level : root_levels_)
        if (!(root = root->open_child(level.c_str(), &short_of_handles))) return root;
    return root;
}

std::optional<FolderIdentity> HeldFolders::root_identity() const {
    std::lock_guard lock(mutex_);
    return root_identity_;
}

void HeldFolders::keep(Folder& folder, const std::shared_ptr<const os::ScanFolder>& open) {
    // Folders closed since (their last subfolder opened) are dropped from
    // the list now and then, so that it grows with the folders open only.
    if (held_.size() >= 2 * std::max<std::size_t>(held_after_pruning_, 64)) {
        std::erase_if(held_, [](const std::weak_ptr<Folder>& weak) {
            const FolderRef held = weak.lock();
            return !held || !held->open_;
        });
        held_after_pruning_ = held_.size();
    }
    held_.push_back(std::weak_ptr<Folder>(folder.shared_from_this()));
    folder.open_ = open;
}

// Closes every folder held but every 256th level of the tree, or those too
// when nothing else is held; else waits for another thread's visit to end.
// False when there is nothing left to wait for.
bool HeldFolders::make_room() {
    // Closed once the lock is let go, unless a thread still uses one.
    std::vector<std::shared_ptr<const os::ScanFolder>> closing;
    std::unique_lock lock(mutex_);
    for (const bool anchors_too : {false, true}) {
        if (!closing.empty()) break;
        for (const std::weak_ptr<Folder>& weak : held_)
            if (const FolderRef held = weak.lock();
                held && held->open_ && (anchors_too || held->depth_ % anchor_stride != 0))
                closing.push_back(std::move(held->open_));
    }
    std::erase_if(held_, [](const std::weak_ptr<Folder>& weak) {
        const FolderRef held = weak.lock();
        return !held || !held->open_;
    });
    held_after_pruning_ = held_.size();
    if (!closing.empty()) return true;
    // Nothing of the walk's own is held: the descriptors are with threads in
    // a visit, or with someone else. Waiting makes sense only while some
    // other thread's visit can still end without room being made for it.
    if (visiting_ <= waiting_for_room_ + 1) return false;
    ++waiting_for_room_;
    const std::uint64_t ended = visits_ended_;
    visit_ended_.wait(lock, [&] { return visits_ended_ != ended; });
    --waiting_for_room_;
    return true;
}

}  // namespace kestrune
