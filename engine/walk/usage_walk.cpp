#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "held_folders.h"
#include "os_scan.h"
#include "os_usage.h"
#include "path_join.h"
#include "usage_tree.h"

namespace kestrune {
namespace {

using os::EntryKind;

// The files already counted that may have other names, by file number, each
// with the folder where the walk first met it: the first name met counts,
// the others add nothing. Split in shards with a lock each, so that threads
// seldom wait for one another; each shard an open table, 12 bytes a slot
// (the number, and the folder beside it), at most 70 % full.
class SeenFiles {
public:
    // Nothing when `id` is new (it is then recorded in `folder`), else the
    // folder it was first met in.
    std::optional<std::uint32_t> first_folder(std::uint64_t id, std::uint32_t folder) {
        const std::uint64_t hash = mix(id);
        Shard& shard = shards_[hash >> (64 - shard_bits)];
        std::lock_guard lock(shard.mutex);
        if (id == 0) {
            if (shard.has_zero) return shard.zero_folder;
            shard.has_zero = true;
            shard.zero_folder = folder;
            return std::nullopt;
        }
        if ((shard.used + 1) * 10 > shard.ids.size() * 7) grow(shard);
        const std::size_t at = find(shard.ids, id, hash);
        if (shard.ids[at] == id) return shard.folders[at];
        shard.ids[at] = id;
        shard.folders[at] = folder;
        ++shard.used;
        return std::nullopt;
    }

private:
    struct Shard {
        std::mutex mutex;
        std::vector<std::uint64_t> ids;  // 0: empty
        std::vector<std::uint32_t> folders;
        std::size_t used = 0;
        bool has_zero = false;
        std::uint32_t zero_folder = 0;
    };

    static std::uint64_t mix(std::uint64_t x) {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ULL;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    }
    // The slot of `id`, or the empty one where it goes.
    static std::size_t find(const std::vector<std::uint64_t>& ids, std::uint64_t id, std::uint64_t hash) {
        const std::size_t mask = ids.size() - 1;
        std::size_t at = hash & mask;
        while (ids[at] != id && ids[at] != 0) at = (at + 1) & mask;
        return at;
    }
    static void grow(Shard& shard) {
        const std::size_t size = std::max<std::size_t>(256, shard.ids.size() * 2);
        std::vector<std::uint64_t> ids(size);
        std::vector<std::uint32_t> folders(size);
        for (std::size_t i = 0; i < shard.ids.size(); ++i) {
            if (shard.ids[i] == 0) continue;
            const std::size_t at = find(ids, shard.ids[i], mix(shard.ids[i]));
            ids[at] = shard.ids[i];
            folders[at] = shard.folders[i];
        }
        shard.ids = std::move(ids);
        shard.folders = std::move(folders);
    }

    static constexpr unsigned shard_bits = 6;
    std::array<Shard, std::size_t{1} << shard_bits> shards_;
};

// A further name of a file already counted: where the first was met, and
// where this one is.
struct RepeatedName {
    std::uint64_t id;
    std::uint64_t size;
    std::uint32_t first_folder;
    std::uint32_t folder;
};

struct TypeTotal {
    std::uint64_t files = 0;
    std::uint64_t size = 0;
};

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using TypeTotals = std::unordered_map<std::string, TypeTotal, TextHash, std::equal_to<>>;

// Longer "suffixes" are mostly parts of names ("v1.20230101-final"): kept
// apart they would only make the list long.
constexpr std::size_t longest_suffix = 16;

// The type of a file name, lower-cased into `buffer`.
std::string_view suffix_of(std::string_view name, std::array<char, longest_suffix>& buffer) {
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return {};
    const std::string_view suffix = name.substr(dot + 1);
    if (suffix.size() > longest_suffix) return {};
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = suffix[i];
        if (c == ' ') return {};
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        buffer[i] = c;
    }
    return std::string_view(buffer.data(), suffix.size());
}

bool larger(const UsageFile& a, const UsageFile& b) { return a.size > b.size; }

// What one thread keeps between folders.
struct Worker {
    os::Listing listing;
    std::vector<os::UsageFacts> facts;
    std::string subfolders;  // the current folder's, NUL-terminated
    std::uint32_t subfolder_count = 0;
    std::vector<UsageFile> heap;  // the largest files it met, the smallest on top
    TypeTotals types;
    std::uint64_t skipped_links = 0;
    std::uint64_t other_mounts = 0;
    std::vector<RepeatedName> repeated;
};

struct Task {
    std::uint32_t folder;
    HeldFolders::FolderRef parent;  // none for the root
};

// Threads take folders from a shared stack, as the category walk does, and
// open each relative to its parent held open (HeldFolders: no path lookups,
// no link followed, descriptors given back when they run short). Each
// folder's own files are summed as it is listed; the totals below each
// folder are added up once the walk is over, from the last folder back,
// since a folder always comes after its parent.
class UsageWalk {
public:
    UsageWalk(const UsageOptions& options, std::stop_token stop, unsigned threads)
        : options_(options), stop_token_(std::move(stop)), workers_(threads) {}

    UsageWalk(const UsageWalk&) = delete;
    UsageWalk& operator=(const UsageWalk&) = delete;

    void run(const std::string& root) {
        add_folder(0, root);
        stack_.push_back(Task{0, nullptr});
        last_progress_ = std::chrono::steady_clock::now();
        work(workers_[0]);
        for (std::size_t i = 0;; ++i) {
            std::thread* helper = nullptr;
            {
                std::lock_guard lock(mutex_);
                if (i == helpers_.size()) break;
                helper = &helpers_[i];
            }
            helper->join();
        }
    }

    UsageTree finish();
    void settle_repeated_names(UsageTree& tree);

private:
    struct Visit {
        std::uint64_t entries = 0;
        std::uint64_t size = 0;
        std::uint64_t files = 0;
        bool read = false;
        HeldFolders::FolderRef open;
    };

    // Under the lock.
    void add_folder(std::uint32_t parent, std::string_view name) {
        UsageFolder folder;
        folder.name_offset = names_.size();
        folder.name_size = static_cast<std::uint32_t>(name.size());
        folder.parent = parent;
        names_.append(name);
        folders_.push_back(folder);
    }

    void work(Worker& self) noexcept {
        std::unique_lock lock(mutex_);
        try {
            for (;;) {
                wake_.wait(lock, [&] { return stop_ || !stack_.empty() || busy_ == 0; });
                if (stop_ || stack_.empty()) break;
                if (stop_token_.stop_requested()) {
                    stop_ = stopped_ = true;
                    wake_.notify_all();
                    break;
                }
                Task task = std::move(stack_.back());
                stack_.pop_back();
                const UsageFolder& node = folders_[task.folder];
                std::string name = names_.substr(node.name_offset, node.name_size);
                ++busy_;
                lock.unlock();
                Visit visited = visit(task, name, self);
                lock.lock();
                record(task.folder, visited, self);
                if (want_helpers()) start_helpers();
                --busy_;
                if (stack_.empty() && busy_ == 0) wake_.notify_all();
                report_progress();
            }
        } catch (const std::bad_alloc&) {
            if (!lock.owns_lock()) lock.lock();
            stop_ = stopped_ = true;
            wake_.notify_all();
        }
    }

    Visit visit(Task& task, std::string& name, Worker& self) {
        const HeldFolders::Visit in_visit(held_);
        HeldFolders::FolderRef parent = std::move(task.parent);
        std::optional<os::ScanFolder> folder = held_.open(parent, name);
        if (!folder || !folder->list_usage(self.listing, self.facts)) return {};
        Visit visited;
        visited.read = true;
        visited.entries = self.listing.entries.size();
        self.subfolders.clear();
        self.subfolder_count = 0;
        std::array<char, longest_suffix> lower{};
        for (std::size_t i = 0; i < self.listing.entries.size(); ++i) {
            const os::ListedEntry& entry = self.listing.entries[i];
            const os::UsageFacts& fact = self.facts[i];
            if (fact.kind == EntryKind::folder) {
                if (fact.other_mount) {
                    ++self.other_mounts;
                    continue;
                }
                self.subfolders.append(self.listing.c_name(entry), entry.name_size + 1);
                ++self.subfolder_count;
                continue;
            }
            if (fact.kind != EntryKind::file) {
                if (entry.kind == EntryKind::skip) ++self.skipped_links;
                continue;  // else gone since the listing
            }
            if (fact.shared) {
                if (const auto first = seen_.first_folder(fact.id, task.folder)) {
                    self.repeated.push_back(RepeatedName{fact.id, fact.size, *first, task.folder});
                    continue;
                }
            }
            visited.size += fact.size;
            ++visited.files;
            const std::string_view file_name = self.listing.name(entry);
            TypeTotal& type = find_type(self.types, suffix_of(file_name, lower));
            ++type.files;
            type.size += fact.size;
            keep_if_large(self, task.folder, file_name, fact);
        }
        if (self.subfolder_count > 0)
            visited.open =
                held_.hold(std::move(parent), std::move(name), std::move(*folder), self.subfolder_count);
        return visited;
    }

    static TypeTotal& find_type(TypeTotals& types, std::string_view suffix) {
        const auto found = types.find(suffix);
        if (found != types.end()) return found->second;
        return types.emplace(std::string(suffix), TypeTotal{}).first->second;
    }

    void keep_if_large(Worker& self, std::uint32_t folder, std::string_view name,
                       const os::UsageFacts& fact) {
        if (options_.largest == 0) return;
        if (self.heap.size() == options_.largest) {
            if (fact.size <= self.heap.front().size) return;
            std::pop_heap(self.heap.begin(), self.heap.end(), larger);
            self.heap.pop_back();
        }
        self.heap.push_back(UsageFile{std::string(name), folder, fact.size, fact.modified});
        std::push_heap(self.heap.begin(), self.heap.end(), larger);
    }

    // Under the lock: the folder's own figures, its subfolders numbered one
    // after another and stacked, the first on top.
    void record(std::uint32_t index, const Visit& visited, Worker& self) {
        UsageFolder& node = folders_[index];
        if (!visited.read) {
            node.unreadable = 1;
            return;
        }
        node.read = true;
        node.size = visited.size;
        node.files = visited.files;
        files_ += visited.files;
        bytes_ += visited.size;
        ++folders_read_;
        entries_listed_ += visited.entries;
        if (!visited.open) return;
        const auto first = static_cast<std::uint32_t>(folders_.size());
        const char* name = self.subfolders.data();
        for (std::uint32_t i = 0; i < self.subfolder_count; ++i) {
            const std::string_view name_view(name);
            add_folder(index, name_view);
            name += name_view.size() + 1;
        }
        UsageFolder& parent = folders_[index];  // the vector may have moved
        parent.first_child = first;
        parent.child_count = self.subfolder_count;
        for (std::uint32_t i = self.subfolder_count; i-- > 0;)
            stack_.push_back(Task{first + i, visited.open});
        if (self.subfolder_count > 1) wake_.notify_all();
        else wake_.notify_one();
    }

    // Under the lock.
    bool want_helpers() const {
        return !stop_ && !helpers_started_ && stack_.size() >= 2 && entries_listed_ >= 1024 &&
               workers_.size() > 1;
    }

    void start_helpers() {
        helpers_started_ = true;
        helpers_.reserve(workers_.size() - 1);
        for (std::size_t i = 1; i < workers_.size(); ++i) {
            try {
                helpers_.emplace_back([this, i] { work(workers_[i]); });
            } catch (const std::system_error&) {
                break;  // the running threads finish the walk
            }
        }
    }

    // Under the lock.
    void report_progress() {
        if (!options_.progress) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_progress_ < options_.progress_every && !(stack_.empty() && busy_ == 0)) return;
        last_progress_ = now;
        options_.progress(UsageProgress{files_, folders_read_, bytes_});
    }

    const UsageOptions& options_;
    const std::stop_token stop_token_;
    std::vector<Worker> workers_;
    std::vector<std::thread> helpers_;
    HeldFolders held_;
    SeenFiles seen_;

    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by the mutex.
    std::vector<Task> stack_;
    std::vector<UsageFolder> folders_;
    std::string names_;
    std::size_t busy_ = 0;
    std::uint64_t entries_listed_ = 0;
    std::uint64_t files_ = 0;
    std::uint64_t bytes_ = 0;
    std::uint64_t folders_read_ = 0;
    std::chrono::steady_clock::time_point last_progress_;
    bool stop_ = false;
    bool stopped_ = false;
    bool helpers_started_ = false;
};

// Which of a file's folders counts it must not depend on which thread met
// it first: it is the one whose path comes first (byte order). The file was
// counted where it was first met; it moves there when that is another.
// Folders hold only their own files at this point.
void UsageWalk::settle_repeated_names(UsageTree& tree) {
    std::vector<RepeatedName> all;
    for (Worker& worker : workers_) all.insert(all.end(), worker.repeated.begin(), worker.repeated.end());
    if (all.empty()) return;
    std::sort(all.begin(), all.end(), [](const RepeatedName& a, const RepeatedName& b) {
        return a.id != b.id ? a.id < b.id : a.folder < b.folder;
    });
    std::unordered_map<std::uint32_t, std::string> paths;
    const auto path = [&](std::uint32_t folder) -> const std::string& {
        auto found = paths.find(folder);
        if (found == paths.end()) found = paths.emplace(folder, tree.path(folder)).first;
        return found->second;
    };
    for (std::size_t begin = 0; begin < all.size();) {
        std::size_t end = begin;
        std::uint32_t chosen = all[begin].first_folder;
        while (end < all.size() && all[end].id == all[begin].id) {
            if (all[end].folder != chosen && path(all[end].folder) < path(chosen)) chosen = all[end].folder;
            ++end;
        }
        const RepeatedName& file = all[begin];
        UsageFolder& from = tree.folders[file.first_folder];
        // (A folder whose visit ran out of memory counted nothing.)
        if (chosen != file.first_folder && from.read && from.files > 0 && from.size >= file.size) {
            UsageFolder& to = tree.folders[chosen];
            from.size -= file.size;
            --from.files;
            to.size += file.size;
            ++to.files;
        }
        begin = end;
    }
}

UsageTree UsageWalk::finish() {
    UsageTree tree;
    tree.stopped = stopped_;
    tree.folders = std::move(folders_);
    tree.names = std::move(names_);
    std::vector<UsageFolder>& folders = tree.folders;
    settle_repeated_names(tree);
    for (std::size_t i = folders.size(); i-- > 1;) {
        const UsageFolder& folder = folders[i];
        UsageFolder& parent = folders[folder.parent];
        parent.size += folder.size;
        parent.files += folder.files;
        parent.unreadable += folder.unreadable;
    }
    if (!folders.empty()) tree.unreadable_folders = folders[0].unreadable;
    tree.children.resize(folders.size());
    for (std::uint32_t i = 0; i < tree.children.size(); ++i) tree.children[i] = i;
    for (const UsageFolder& folder : folders) {
        if (folder.child_count < 2) continue;
        const auto begin = tree.children.begin() + folder.first_child;
        std::sort(begin, begin + folder.child_count, [&](std::uint32_t a, std::uint32_t b) {
            if (folders[a].size != folders[b].size) return folders[a].size > folders[b].size;
            return tree.name(a) < tree.name(b);
        });
    }

    std::vector<std::pair<std::string, UsageFile>> largest;
    TypeTotals types;
    for (Worker& worker : workers_) {
        for (UsageFile& file : worker.heap) {
            std::string path = tree.file_path(file);
            largest.emplace_back(std::move(path), std::move(file));
        }
        for (auto& [suffix, total] : worker.types) {
            TypeTotal& sum = types[suffix];
            sum.files += total.files;
            sum.size += total.size;
        }
        tree.skipped_links += worker.skipped_links;
        tree.other_mounts += worker.other_mounts;
        tree.repeated_names += worker.repeated.size();
    }
    std::sort(largest.begin(), largest.end(), [](const auto& a, const auto& b) {
        if (a.second.size != b.second.size) return a.second.size > b.second.size;
        return a.first < b.first;
    });
    if (largest.size() > options_.largest) largest.resize(options_.largest);
    tree.largest.reserve(largest.size());
    for (auto& entry : largest) tree.largest.push_back(std::move(entry.second));
    tree.types.reserve(types.size());
    for (auto& [suffix, total] : types) tree.types.push_back(UsageType{suffix, total.files, total.size});
    std::sort(tree.types.begin(), tree.types.end(), [](const UsageType& a, const UsageType& b) {
        if (a.size != b.size) return a.size > b.size;
        return a.suffix < b.suffix;
    });
    return tree;
}

unsigned threads_for(const UsageOptions& options) {
    if (options.threads != 0) return std::clamp(options.threads, 1u, 64u);
    return std::clamp(std::thread::hardware_concurrency(), 4u, 16u);
}

}  // namespace

std::string UsageTree::path(std::uint32_t folder) const {
    std::vector<std::uint32_t> chain;
    for (std::uint32_t at = folder; at != 0; at = folders[at].parent) chain.push_back(at);
    std::string out(name(0));
    for (std::size_t i = chain.size(); i-- > 0;) append_path(out, name(chain[i]));
    return out;
}

std::string UsageTree::file_path(const UsageFile& file) const {
    return join_path(path(file.folder), file.name);
}

std::uint32_t UsageTree::depth(std::uint32_t folder) const {
    std::uint32_t depth = 0;
    for (std::uint32_t at = folder; at != 0; at = folders[at].parent) ++depth;
    return depth;
}

UsageTree count_usage(const std::string& root, const UsageOptions& options, std::stop_token stop) {
    try {
        UsageWalk walk(options, std::move(stop), threads_for(options));
        walk.run(root);
        return walk.finish();
    } catch (const std::bad_alloc&) {
        UsageTree tree;
        tree.stopped = true;
        return tree;
    }
}

std::string usage_drive_root() { return os::usage_drive_root(); }
std::string usage_drive_name(const std::string& root) { return os::usage_drive_name(root); }

}  // namespace kestrune
