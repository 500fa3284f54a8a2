#include "parallel_walk.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "held_folders.h"
#include "listing_sort.h"
#include "open_file_limit.h"
#include "os_scan.h"
#include "thread_demand.h"

namespace kestrune {
namespace {

using os::EntryKind;

// A kept file. Its name follows the previous kept file's name of the same
// folder in the buffer of the thread that listed the folder.
struct KeptFile {
    std::uint64_t size;
    std::uint32_t name_size;
};

enum class FolderState : std::uint8_t {
    waiting,  // not walked: the walk stopped before reaching it
    listed,
    unlisted,  // could not be opened or listed whole: adds nothing, nor does anything below it
};

struct FolderNode {
    std::string name;  // the root's is the whole path the walk started from
    FolderState state = FolderState::waiting;
    std::uint8_t thread = 0;  // the thread whose buffers hold the kept files
    std::uint32_t file_count = 0;
    std::size_t first_file = 0;
    std::size_t first_name = 0;
    // A folder's subfolders are numbered one after another, in listing order.
    std::uint32_t first_child = 0;
    std::uint32_t child_count = 0;
};

// A folder to walk, with its parent, held open for opening it relative to
// that. The last child to be opened closes the parent, so open folders stay
// few: about the depth of the tree per thread.
struct Task {
    std::uint32_t folder;
    HeldFolders::FolderRef parent;  // none for the root
};

// What one thread keeps between folders.
struct Worker {
    std::uint8_t index = 0;
    os::Listing listing;
    std::string kept_names;  // back to back, no separators
    std::vector<KeptFile> kept;
    std::string subfolders;  // the current folder's, NUL-terminated, in listing order
    std::uint32_t subfolder_count = 0;
    std::uint32_t visits = 0;
};

// Sorts a listed folder's entries into the files it keeps and the subfolders
// to walk, both in listing order.
void sort_entries(const os::ScanFolder& folder, const os::Listing& listing, const FileFilter& filter,
                  bool leave_out_databases, Worker& self) {
    sort_listing(
        folder, listing, filter, leave_out_databases,
        [&](const os::ListedEntry& entry) {
            self.subfolders.append(listing.c_name(entry), entry.name_size + 1);
            ++self.subfolder_count;
        },
        [&](const os::ListedEntry& entry, std::uint64_t size) {
            self.kept_names.append(listing.name(entry));
            self.kept.push_back(KeptFile{size, entry.name_size});
        });
}

// Threads take folders from a shared stack; each listed folder records its
// kept files and pushes its subfolders. Which thread lists which folder
// varies from run to run, so the order of the result comes only from the
// folder tree, read in pre-order once every thread has finished.
//
// Only the first `demand_.allowed()` threads take folders; the others wait
// until listings that wait for the disk raise that number. Threads are
// started when first allowed, and never before a folder waits for them.
class ParallelWalk {
public:
    ParallelWalk(const FileFilter& filter, const WalkOptions& options, std::stop_token stop)
        : filter_(filter),
          options_(options),
          stop_token_(std::move(stop)),
          counts_(walk_threads(options)),
          demand_(counts_.base, counts_.most, 20 * os::thread_time_grain),
          workers_(demand_.most()),
          measure_(demand_.most() > demand_.allowed() && options.clock != nullptr),
          helpers_(options.lower_priority, options.make_thread) {
        for (std::size_t i = 0; i < workers_.size(); ++i) workers_[i].index = static_cast<std::uint8_t>(i);
        most_allowed_ = demand_.allowed();
    }

    ParallelWalk(const ParallelWalk&) = delete;
    ParallelWalk& operator=(const ParallelWalk&) = delete;

    void run(const std::string& root, const std::vector<std::string>& levels) {
        levels_ = levels;
        held_.set_root_levels(levels);
        folders_.push_back(FolderNode{root});
        stack_.push_back(Task{0, nullptr});
        work(workers_[0]);
        // A stopped walk leaves this thread while others still list (and
        // might start another before they see the stop).
        helpers_.join();
    }

    WalkReport report() const {
        return WalkReport{static_cast<unsigned>(helpers_.started() + 1), most_allowed_, demand_.allowed()};
    }

    // The kept files in pre-order. Stops at the first folder not walked, so
    // that a walk cut short gives a leading part of the full result.
    void put_in_order(FileList& out) const {
        if (folders_.empty() || folders_[0].state != FolderState::listed) return;
        std::vector<Step> path{Step{0}};
        put_files(path, out);
        while (!path.empty()) {
            Step& step = path.back();
            const FolderNode& folder = folders_[step.folder];
            if (step.next_child == folder.child_count) {
                path.pop_back();
                continue;
            }
            const std::uint32_t child = folder.first_child + step.next_child++;
            const FolderState state = folders_[child].state;
            if (state == FolderState::waiting) return;
            if (state == FolderState::unlisted) continue;
            path.push_back(Step{child});
            put_files(path, out);
        }
    }

private:
    // A folder on the way from the root to the one being put out.
    struct Step {
        std::uint32_t folder;
        std::uint32_t next_child = 0;
        FileList::FolderId id = FileList::no_folder;  // given when a file at or below it is kept
    };

    void work(Worker& self) noexcept {
        std::unique_lock lock(mutex_);
        try {
            for (;;) {
                // A thread beyond the allowed number still helps at the end:
                // with every other thread idle, whoever wakes takes the folder.
                wake_.wait(lock, [&] {
                    return stop_ || (stack_.empty() && busy_ == 0) ||
                           (!stack_.empty() && (self.index < demand_.allowed() || busy_ == 0));
                });
                if (stop_ || stack_.empty()) break;
                if (stop_token_.stop_requested()) {
                    stop_ = true;
                    wake_.notify_all();
                    break;
                }
                Task task = std::move(stack_.back());
                stack_.pop_back();
                FolderNode& folder = folders_[task.folder];
                ++busy_;
                lock.unlock();
                // One listing in four is timed: reading a thread's time costs
                // a system call, and a sample tells the share as well.
                const bool timed = measure_ && self.visits++ % 4 == 0;
                Visit visited = timed ? measured_visit(task, folder, self) : visit(task, folder, self);
                lock.lock();
                if (timed && demand_.add(visited.time)) {
                    most_allowed_ = std::max(most_allowed_, demand_.allowed());
                    wake_.notify_all();
                }
                entries_listed_ += visited.entries;
                if (visited.open) push_subfolders(folder, visited.open, self);
                if (want_helpers()) start_helpers();
                --busy_;
                if (stack_.empty() && busy_ == 0) wake_.notify_all();
            }
        } catch (const std::bad_alloc&) {
            // Stop everyone; the folders walked so far still count.
            if (!lock.owns_lock()) lock.lock();
            stop_ = true;
            wake_.notify_all();
        }
    }

    struct Visit {
        std::size_t entries = 0;
        HeldFolders::FolderRef open;  // held open when it has subfolders to walk
        ListingTime time{};
    };

    // A visit, with the time it took and the part of it its thread slept.
    Visit measured_visit(Task& task, FolderNode& node, Worker& self) {
        const ListingClock before = options_.clock();
        Visit visited = visit(task, node, self);
        const ListingClock after = options_.clock();
        visited.time = listing_time(after.now - before.now, before.thread, after.thread);
        return visited;
    }

    // Opens and lists one folder and keeps its files.
    Visit visit(Task& task, FolderNode& node, Worker& self) {
        const HeldFolders::Visit in_visit(held_);
        HeldFolders::FolderRef parent = std::move(task.parent);  // let go outside the walk's lock
        std::optional<os::ScanFolder> folder = held_.open(parent, node.name);
        if (!folder || !folder->list(self.listing)) {
            node.state = FolderState::unlisted;
            return {};
        }
        node.thread = self.index;
        node.first_file = self.kept.size();
        node.first_name = self.kept_names.size();
        self.subfolders.clear();
        self.subfolder_count = 0;
        sort_entries(*folder, self.listing, filter_, options_.leave_out_databases, self);
        node.file_count = static_cast<std::uint32_t>(self.kept.size() - node.first_file);
        const std::size_t entries = self.listing.entries.size();
        if (self.subfolder_count == 0) {
            node.state = FolderState::listed;
            return {entries, nullptr};
        }
        return {entries, held_.hold(std::move(parent), node.name, std::move(*folder), self.subfolder_count)};
    }

    // Under the lock: numbers the subfolders of a listed folder and stacks
    // them, the first on top, so that each thread walks roughly depth-first.
    void push_subfolders(FolderNode& node, const HeldFolders::FolderRef& opened, Worker& self) {
        const auto first = static_cast<std::uint32_t>(folders_.size());
        const char* name = self.subfolders.data();
        for (std::uint32_t i = 0; i < self.subfolder_count; ++i) {
            const std::string_view name_view(name);
            folders_.push_back(FolderNode{std::string(name_view)});
            name += name_view.size() + 1;
        }
        for (std::uint32_t i = self.subfolder_count; i-- > 0;) stack_.push_back(Task{first + i, opened});
        node.first_child = first;
        node.child_count = self.subfolder_count;
        node.state = FolderState::listed;
        // One woken thread might be one not allowed to take the folder.
        if (self.subfolder_count > 1 || started_ + 1 > demand_.allowed()) wake_.notify_all();
        else wake_.notify_one();
    }

    // Under the lock.
    bool want_helpers() const {
        return !stop_ && !out_of_threads_ && started_ + 1 < demand_.allowed() && stack_.size() >= 2 &&
               entries_listed_ >= options_.entries_before_helper;
    }

    // Under the lock.
    void start_helpers() {
        while (started_ + 1 < demand_.allowed()) {
            const std::size_t i = started_ + 1;
            if (!helpers_.start([this, i] { work(workers_[i]); })) {
                out_of_threads_ = true;  // no more threads to be had: the running ones finish the walk
                break;
            }
            ++started_;
        }
    }

    void put_files(std::vector<Step>& path, FileList& out) const {
        const FolderNode& node = folders_[path.back().folder];
        if (node.file_count == 0) return;
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (path[i].id != FileList::no_folder) continue;
            const std::string& name = folders_[path[i].folder].name;
            if (i > 0) {
                path[i].id = out.add_folder(path[i - 1].id, name);
                continue;
            }
            path[i].id = out.add_root(name, held_.root_identity());
            for (const std::string& level : levels_) path[i].id = out.add_folder(path[i].id, level);
        }
        const Worker& owner = workers_[node.thread];
        std::size_t name_at = node.first_name;
        for (std::size_t i = node.first_file; i < node.first_file + node.file_count; ++i) {
            const KeptFile& file = owner.kept[i];
            out.add_file(path.back().id, std::string_view(owner.kept_names).substr(name_at, file.name_size),
                         file.size);
            name_at += file.name_size;
        }
    }

    const FileFilter& filter_;
    const WalkOptions options_;
    const std::stop_token stop_token_;
    const WalkThreads counts_;
    ThreadDemand demand_;  // guarded by the mutex
    std::vector<Worker> workers_;
    const bool measure_;               // whether listings are timed: only when threads may be added
    std::vector<std::string> levels_;  // from the root's path to the walk's own folder
    HeldFolders held_;

    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by the mutex: the stack, the counters, and adding folders (a
    // thread reaches its own folder's fields through a reference taken under
    // the lock; adding to a deque leaves those in place).
    std::vector<Task> stack_;
    std::deque<FolderNode> folders_;
    std::size_t busy_ = 0;
    std::size_t entries_listed_ = 0;
    bool stop_ = false;
    bool out_of_threads_ = false;
    std::size_t started_ = 0;  // helper threads
    unsigned most_allowed_ = 0;
    HelperThreads helpers_;  // last: its threads are joined before the rest goes
};

}  // namespace

WalkThreads walk_threads(const WalkOptions& options) {
    // FolderNode::thread holds a thread's number.
    constexpr unsigned max_threads = 128;
    // A thread in a visit holds a few folders open (the one it lists, the
    // one it opens that from, and those on the way back to it), and once the
    // visits of all threads wait for room, folders are given up: by default
    // a thread for every eight descriptors the process may open, at most.
    const auto room = static_cast<unsigned>(std::clamp<std::uint64_t>(open_file_limit() / 8, 1, max_threads));
    const unsigned base =
        std::clamp(options.threads == 0 ? std::min(usable_cores(), room) : options.threads, 1u, max_threads);
    const unsigned most = options.threads_while_waiting == 0
                              ? std::min(std::max(2 * base, 16u), std::max(room, base))
                              : options.threads_while_waiting;
    return WalkThreads{base, std::clamp(most, base, max_threads)};
}

ListingClock read_listing_clock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return ListingClock{std::chrono::duration_cast<std::chrono::nanoseconds>(now), os::this_thread_time()};
}

FileList walk_directory(const std::string& dir_path, const FileFilter& filter, const WalkOptions& options,
                        std::stop_token stop, WalkReport* report) {
    return walk_directory(dir_path, {}, filter, options, std::move(stop), report);
}

FileList walk_directory(const std::string& dir_path, const std::vector<std::string>& levels,
                        const FileFilter& filter, const WalkOptions& options, std::stop_token stop,
                        WalkReport* report) {
    FileList files;
    try {
        ParallelWalk walk(filter, options, std::move(stop));
        walk.run(dir_path, levels);
        if (report) *report = walk.report();
        walk.put_in_order(files);
    } catch (const std::bad_alloc&) {
        // Out of memory part-way: keep what was put in order.
    }
    return files;
}

}  // namespace kestrune
