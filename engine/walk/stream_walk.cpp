#include "stream_walk.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

#include "held_folders.h"
#include "listing_sort.h"
#include "open_file_limit.h"
#include "os_scan.h"
#include "path_join.h"
#include "thread_start.h"

namespace kestrune {
namespace {

using os::EntryKind;

// A folder's place in the walk: its index among its parent's subfolders, for
// each folder on the way down from the root. Pre-order is the lexicographic
// order of these keys, so the earliest folder waiting is always the first key.
using WalkKey = std::vector<std::uint32_t>;

struct KeptFile {
    std::uint32_t name_size;
    std::uint64_t size;
};

struct ListedFolder {
    std::string names;  // the kept files' names, back to back
    std::vector<KeptFile> files;
    std::vector<std::string> subfolders;  // in listing order
};

struct PendingFolder {
    std::string name;               // the root's is the whole path
    HeldFolders::FolderRef parent;  // none for the root
};

// Listed folders not yet handed out, at most: enough to keep the helpers busy
// while the caller writes, few enough that memory does not grow with the tree.
constexpr std::size_t max_folders_ahead = 64;
constexpr std::size_t max_files_ahead = 64 * 1024;

// Keeps a listed folder's files and subfolders by the scan's own rule.
void sort_entries(const os::ScanFolder& folder, const os::Listing& listing, const FileFilter& filter,
                  bool leave_out_databases, ListedFolder& out) {
    sort_listing(
        folder, listing, filter, leave_out_databases,
        [&](const os::ListedEntry& entry) { out.subfolders.emplace_back(listing.name(entry)); },
        [&](const os::ListedEntry& entry, std::uint64_t size) {
            out.names.append(listing.name(entry));
            out.files.push_back(KeptFile{entry.name_size, size});
        });
}

// Two helpers, three where the process may use more than two processors:
// the caller hands out every file, which takes about as long as three
// helpers take to list them; more helpers only wake one another on the
// walk's one lock (on 15 cores, 15 helpers took 2.5 times as long as 3).
// Fewer under a low limit of open files, as the scan's walk.
unsigned default_threads() {
    const std::uint64_t room = std::max<std::uint64_t>(open_file_limit() / 8, 3);
    return static_cast<unsigned>(std::min<std::uint64_t>(usable_cores() > 2 ? 4 : 3, room));
}

class StreamWalk {
public:
    StreamWalk(const FileFilter& filter, std::stop_token stop, unsigned threads, bool leave_out_databases)
        : filter_(filter),
          leave_out_databases_(leave_out_databases),
          stop_(std::move(stop)),
          threads_(std::clamp(threads == 0 ? default_threads() : threads, 1u, 64u)),
          helpers_(true) {}

    StreamWalk(const StreamWalk&) = delete;
    StreamWalk& operator=(const StreamWalk&) = delete;

    ~StreamWalk() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        helpers_.join();
    }

    void run(const std::string& root, const std::vector<std::string>& root_levels, const FileSink& on_file) {
        held_.set_root_levels(root_levels);
        pending_.emplace(WalkKey{}, PendingFolder{root, nullptr});
        // The folders on the way down to the current one, each with its
        // subfolders and the one being walked now.
        struct Level {
            std::string path;
            std::vector<std::string> children;
            std::uint32_t next = 0;
        };
        std::vector<Level> levels;
        WalkKey key;
        std::string path = root;
        for (const std::string& level : root_levels) append_path(path, level);
        std::string file_path;
        for (;;) {
            if (stop_.stop_requested()) return;
            ListedFolder folder = take(key);
            std::size_t name_at = 0;
            for (const KeptFile& file : folder.files) {
                file_path = path;
                append_path(file_path, std::string_view(folder.names).substr(name_at, file.name_size));
                name_at += file.name_size;
                on_file(file_path, file.size);
            }
            if (!folder.subfolders.empty()) {
                levels.push_back(Level{std::move(path), std::move(folder.subfolders)});
                key.push_back(0);
                path = join_path(levels.back().path, levels.back().children[0]);
                continue;
            }
            for (;;) {
                if (levels.empty()) return;
                Level& level = levels.back();
                if (++level.next < level.children.size()) {
                    key.back() = level.next;
                    path = join_path(level.path, level.children[level.next]);
                    break;
                }
                levels.pop_back();
                key.pop_back();
            }
        }
    }

private:
    // The folder at `key`: listed ahead by a helper, or listed now.
    ListedFolder take(const WalkKey& key) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (auto it = ready_.find(key); it != ready_.end()) {
                ListedFolder folder = std::move(it->second);
                ready_files_ -= folder.files.size();
                ready_.erase(it);
                wake_.notify_all();
                return folder;
            }
            if (auto node = pending_.extract(key)) {
                lock.unlock();
                HeldFolders::FolderRef open;
                ListedFolder folder = list_folder(node.mapped(), open);
                lock.lock();
                add_subfolders(key, folder, open);
                if (want_helpers()) start_helpers();
                return folder;
            }
            wake_.wait(lock);  // a helper is listing it
        }
    }

    // Opens and lists one folder. A folder that cannot be opened or listed
    // whole adds nothing, nor does anything below it. `open` keeps it open
    // for its subfolders.
    ListedFolder list_folder(const PendingFolder& task, HeldFolders::FolderRef& open) {
        const HeldFolders::Visit in_visit(held_);
        std::optional<os::ScanFolder> folder = held_.open(task.parent, task.name);
        ListedFolder listed;
        thread_local os::Listing listing;
        if (!folder || !folder->list(listing)) return listed;
        sort_entries(*folder, listing, filter_, leave_out_databases_, listed);
        entries_listed_.fetch_add(listing.entries.size(), std::memory_order_relaxed);
        if (!listed.subfolders.empty())
            open = held_.hold(task.parent, task.name, std::move(*folder),
                              static_cast<std::uint32_t>(listed.subfolders.size()));
        return listed;
    }

    // Under the lock.
    void add_subfolders(const WalkKey& key, const ListedFolder& folder, const HeldFolders::FolderRef& open) {
        WalkKey child = key;
        child.push_back(0);
        for (std::uint32_t i = 0; i < folder.subfolders.size(); ++i) {
            child.back() = i;
            pending_.emplace(child, PendingFolder{folder.subfolders[i], open});
        }
    }

    // Under the lock. As in the scan's walk, a helper thread pays off only
    // once the tree has shown itself to be more than a few folders.
    bool want_helpers() const {
        return !helpers_started_ && threads_ > 1 && entries_listed_.load(std::memory_order_relaxed) >= 1024 &&
               !pending_.empty();
    }

    void start_helpers() {
        helpers_started_ = true;
        for (unsigned i = 1; i < threads_; ++i)
            if (!helpers_.start([this] { help(); }))
                break;  // no more threads: the caller lists what is left itself
    }

    // A helper lists the earliest waiting folders, ahead of the caller.
    void help() noexcept {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] {
                return done_ || (!pending_.empty() && ready_.size() + busy_ < max_folders_ahead &&
                                 ready_files_ < max_files_ahead);
            });
            if (done_ || stop_.stop_requested()) return;
            auto node = pending_.extract(pending_.begin());
            ++busy_;
            lock.unlock();
            try {
                HeldFolders::FolderRef open;
                ListedFolder folder = list_folder(node.mapped(), open);
                lock.lock();
                add_subfolders(node.key(), folder, open);
                ready_files_ += folder.files.size();
                ready_.emplace(std::move(node.key()), std::move(folder));
                --busy_;
            } catch (const std::bad_alloc&) {
                // Hand the folder back to the caller, which lists it itself
                // (adding again a subfolder already added changes nothing).
                if (!lock.owns_lock()) lock.lock();
                --busy_;
                pending_.insert(std::move(node));
                wake_.notify_all();
                return;
            }
            wake_.notify_all();
        }
    }

    const FileFilter& filter_;
    const bool leave_out_databases_;
    std::atomic<std::size_t> entries_listed_ = 0;
    const std::stop_token stop_;
    const unsigned threads_;
    HeldFolders held_;

    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by the mutex.
    std::map<WalkKey, PendingFolder> pending_;
    std::map<WalkKey, ListedFolder> ready_;
    std::size_t ready_files_ = 0;
    std::size_t busy_ = 0;
    bool helpers_started_ = false;
    bool done_ = false;
    HelperThreads helpers_;  // below the normal priority, as the scan's walk
};

}  // namespace

void stream_directory(const std::string& dir_path, const FileFilter& filter, const FileSink& on_file,
                      std::stop_token stop, unsigned threads, bool leave_out_databases) {
    stream_directory(dir_path, {}, filter, on_file, std::move(stop), threads, leave_out_databases);
}

void stream_directory(const std::string& dir_path, const std::vector<std::string>& levels,
                      const FileFilter& filter, const FileSink& on_file, std::stop_token stop,
                      unsigned threads, bool leave_out_databases) {
    StreamWalk walk(filter, std::move(stop), threads, leave_out_databases);
    walk.run(dir_path, levels, on_file);
}

}  // namespace kestrune
