#include "engine_caches.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

#include "database_names.h"
#include "os_read_head.h"
#include "os_scan.h"

namespace kestrune {
namespace {

char folded(char c, bool fold_case) {
    return fold_case && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool same_name(std::string_view a, std::string_view b, bool fold_case) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [fold_case](char x, char y) {
               return folded(x, fold_case) == folded(y, fold_case);
           });
}

bool is_one_of(std::string_view name, const auto& names, bool fold_case) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](std::string_view candidate) { return same_name(name, candidate, fold_case); });
}

// The folders of the caches, by name: each is kept only when its content has the format.
constexpr std::array<std::string_view, 9> cache_names = {
    "Cache",           "Code Cache",  "GPUCache",      "DawnCache",        "DawnGraphiteCache",
    "DawnWebGPUCache", "ShaderCache", "GrShaderCache", "GraphiteDawnCache"};

// A code cache's kinds, each a disk cache of its own.
constexpr std::array<std::string_view, 3> code_cache_kinds = {"js", "wasm", "webui_js"};

// A profile's stores, and folders that never hold a profile: never searched.
constexpr std::array<std::string_view, 9> never_searched = {
    "Service Worker", "Local Storage", "Session Storage", "IndexedDB", "blob_storage",
    "databases",      "Network",       "node_modules",    ".git"};

// Little-endian, as written on disk.
constexpr std::string_view blockfile_index_magic = "\xC3\xCA\x03\xC1";
constexpr std::string_view blockfile_data_magic = "\xC3\xCA\x04\xC1";
constexpr std::string_view simple_index_magic = "\x6F\x79\x20\x72\x65\x74\x6E\x65";  // 0x656e74657220796f

bool starts_with_magic(const std::string& path, std::string_view magic) {
    const std::optional<std::string> head = os::read_file_head(path, magic.size());
    return head && *head == magic;
}

bool is_blockfile_cache(const std::string& folder, PathStyle style) {
    if (!starts_with_magic(join_path(folder, "index", style), blockfile_index_magic)) return false;
    for (const char* data : {"data_0", "data_1", "data_2", "data_3"})
        if (!starts_with_magic(join_path(folder, data, style), blockfile_data_magic)) return false;
    return true;
}

bool is_simple_cache(const std::string& folder, PathStyle style) {
    if (starts_with_magic(join_path(folder, "index", style), simple_index_magic)) return true;
    const std::optional<std::string> real_index =
        os::read_file_head(join_path(join_path(folder, "index-dir", style), "the-real-index", style), 32);
    return real_index && real_index->find(simple_index_magic) != std::string::npos;
}

bool is_kind(const os::ScanFolder& folder, const os::Listing& listing, const os::ListedEntry& entry,
             os::EntryKind wanted) {
    if (entry.kind != os::EntryKind::unknown) return entry.kind == wanted;
    const std::optional<os::EntryStat> stat = folder.stat(listing.c_name(entry), false);
    return stat && stat->kind == wanted;
}

// Sorted as a walk sorts names: without regard to case on Windows.
void sort_names(std::vector<std::string>& names, bool fold_case) {
    std::sort(names.begin(), names.end(), [fold_case](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [fold_case](char x, char y) { return folded(x, fold_case) < folded(y, fold_case); });
    });
}

// The subfolders of `folder` worth searching, sorted; none when it cannot be listed.
std::vector<std::string> searched_subfolders(os::ScanFolder& folder, bool fold_case) {
    std::vector<std::string> subfolders;
    os::Listing listing;
    if (!folder.list(listing)) return subfolders;
    for (const os::ListedEntry& entry : listing.entries) {
        const std::string_view child = listing.name(entry);
        if (is_one_of(child, never_searched, fold_case) || is_database_folder(child)) continue;
        if (is_kind(folder, listing, entry, os::EntryKind::folder)) subfolders.emplace_back(child);
    }
    sort_names(subfolders, fold_case);
    return subfolders;
}

class Discovery {
public:
    Discovery(const FolderPattern& pattern, PathStyle style)
        : pattern_(pattern), style_(style), fold_(style == PathStyle::windows) {}

    // The base's subfolders (the programs' folders, mostly) are shared out
    // among a few threads, each searching its folders' trees alone: listing
    // is time in the kernel, which a second and third thread nearly divide.
    // The caches found below each are put together in name order.
    std::vector<ScanRoot> run() {
        std::optional<os::ScanFolder> base = os::ScanFolder::open_root(pattern_.base);
        if (!base) return {};
        const std::vector<std::string> tops = searched_subfolders(*base, fold_);
        std::vector<std::vector<ScanRoot>> found(tops.size());
        std::atomic<std::size_t> next = 0;
        const auto search_tops = [&] {
            try {
                for (std::size_t i; (i = next.fetch_add(1)) < tops.size();)
                    visit(*base, pattern_.base, tops[i], {}, {}, 1, found[i]);
            } catch (const std::exception&) {
                next = tops.size();  // out of memory or threads: what was found stays
            }
        };
        std::vector<std::thread> helpers;
        try {
            for (unsigned t = 1; t < search_threads && t * 64 < tops.size(); ++t)
                helpers.emplace_back(search_tops);
        } catch (const std::exception&) {
        }
        search_tops();
        for (std::thread& helper : helpers) helper.join();
        std::vector<ScanRoot> all;
        for (std::vector<ScanRoot>& some : found)
            all.insert(all.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
        return all;
    }

private:
    static constexpr unsigned search_threads = 3;

    // The subfolder `name` of `parent` (at `path`, named `parent_name`, reached
    // from the base through `above`), `depth` folders below the base: a cache,
    // or a folder to search. A cache is kept as its levels below the base, so
    // that the walk and the clean reach it through the folders they hold,
    // never by its path again.
    void visit(const os::ScanFolder& parent, const std::string& path, const std::string& name,
               std::string_view parent_name, const std::vector<std::string>& above, int depth,
               std::vector<ScanRoot>& found) const {
        std::optional<os::ScanFolder> folder = parent.open_child(name.c_str());
        if (!folder) return;  // gone, a link or junction, another file system, or refused
        const std::string folder_path = join_path(path, name, style_);
        std::vector<std::string> levels = above;
        levels.push_back(name);
        if (is_cache(folder_path, name, parent_name)) {
            if (!taken_elsewhere(folder_path))
                found.push_back(ScanRoot{folder_path, false, {}, pattern_.base, levels});
            return;
        }
        if (depth >= engine_cache_depth) return;
        for (const std::string& child : searched_subfolders(*folder, fold_))
            visit(*folder, folder_path, child, name, levels, depth + 1, found);
    }

    bool is_cache(const std::string& path, std::string_view name, std::string_view parent) const {
        const bool named = is_one_of(name, cache_names, fold_) ||
                           (same_name(name, "Cache_Data", fold_) && same_name(parent, "Cache", fold_));
        if (!named) return false;
        if (!same_name(name, "Code Cache", fold_)) return is_disk_cache(path, style_);
        return std::any_of(code_cache_kinds.begin(), code_cache_kinds.end(), [&](std::string_view kind) {
            return is_disk_cache(join_path(path, kind, style_), style_);
        });
    }

    // Whether another subcategory takes `path`, something above it, or something below it.
    bool taken_elsewhere(const std::string& path) const {
        const char separator = style_ == PathStyle::windows ? '\\' : '/';
        const std::string below = path + separator;
        for (const std::string& taken : pattern_.taken_elsewhere) {
            if (matches_name_pattern(path, taken, fold_) ||
                matches_name_pattern(path, taken + separator + '*', fold_))
                return true;
            const std::string_view plain = std::string_view(taken).substr(0, taken.find('*'));
            if (plain.size() >= below.size() && same_name(plain.substr(0, below.size()), below, fold_))
                return true;
        }
        return false;
    }

    const FolderPattern& pattern_;
    PathStyle style_;
    bool fold_;
};

}  // namespace

bool is_disk_cache(const std::string& folder, PathStyle style) {
    return is_blockfile_cache(folder, style) || is_simple_cache(folder, style);
}

std::vector<ScanRoot> find_engine_caches(const FolderPattern& pattern, PathStyle style) {
    return Discovery(pattern, style).run();
}

}  // namespace kestrune
