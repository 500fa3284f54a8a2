/*
 * Walks the folders below a pattern's base, depth first, and returns the disk caches it finds as
 * scan roots. A folder needs both a known cache name and index files that start with or hold the
 * magic bytes of one of two cache formats, so a name alone is not enough. The walk does not go
 * below a folder it has recognised as a cache, even when that cache is left to another
 * subcategory.
 */
#include "engine_caches.h"

#include <algorithm>
#include <array>
#include <optional>

#include "database_names.h"
#include "os_read_head.h"
#include "os_scan.h"

namespace kestrune {
namespace {

// Only ASCII capitals change: 'A' (65) becomes 'a' (97). The bytes of multi-byte UTF-8 characters
// lie outside that range and stay as they are.
char folded(char c, bool fold_case) {
    return fold_case && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// The sizes must be compared first, since this form of std::equal reads as many characters from b
// as a has.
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
// Differs from the index magic in the third byte only, so an index file does not pass for a data
// file.
constexpr std::string_view blockfile_data_magic = "\xC3\xCA\x04\xC1";
constexpr std::string_view simple_index_magic = "\x6F\x79\x20\x72\x65\x74\x6E\x65";  // 0x656e74657220796f

// A head that could not be read, or that is shorter than the magic, counts as no match.
bool starts_with_magic(const std::string& path, std::string_view magic) {
    const std::optional<std::string> head = os::read_file_head(path, magic.size());
    return head && *head == magic;
}

bool is_blockfile_cache(const std::string& folder, PathStyle style) {
    if (!starts_with_magic(join_path(folder, "index", style), blockfile_index_magic)) return false;
    // All four data files must match; one missing or foreign file rejects the folder.
    for (const char* data : {"data_0", "data_1", "data_2", "data_3"})
        if (!starts_with_magic(join_path(folder, data, style), blockfile_data_magic)) return false;
    return true;
}

bool is_simple_cache(const std::string& folder, PathStyle style) {
    if (starts_with_magic(join_path(folder, "index", style), simple_index_magic)) return true;
    // Here the magic need not come first: it may start anywhere that leaves its 8 bytes within the
    // 32 read, so at offset 24 at the latest.
    const std::optional<std::string> real_index =
        os::read_file_head(join_path(join_path(folder, "index-dir", style), "the-real-index", style), 32);
    return real_index && real_index->find(simple_index_magic) != std::string::npos;
}

bool is_kind(const os::ScanFolder& folder, const os::Listing& listing, const os::ListedEntry& entry,
             os::EntryKind wanted) {
    // The extra stat is spent only on entries whose kind the listing left unknown; if it fails,
    // the entry is not of the wanted kind.
    if (entry.kind != os::EntryKind::unknown) return entry.kind == wanted;
    const std::optional<os::EntryStat> stat = folder.stat(listing.c_name(entry), false);
    return stat && stat->kind == wanted;
}

class Discovery {
public:
    Discovery(const FolderPattern& pattern, PathStyle style)
        : pattern_(pattern), style_(style), fold_(style == PathStyle::windows) {}

    // The base itself is not tested, only what lies below it. Its name is passed as empty, so a
    // Cache_Data directly in the base does not count. The result is moved out, so a Discovery
    // serves one run.
    std::vector<ScanRoot> run() {
        if (std::optional<os::ScanFolder> base = os::ScanFolder::open_root(pattern_.base))
            search(*base, pattern_.base, {}, 1);
        return std::move(found_);
    }

private:
    // Looks at the subfolders of `folder` (named `name`), which lie at `depth` below the base.
    void search(os::ScanFolder& folder, const std::string& path, std::string_view name, int depth) {
        // With a limit of 2, the base and its direct subfolders are listed, so caches are found up
        // to two levels down.
        if (depth > engine_cache_depth) return;
        os::Listing listing;
        if (!folder.list(listing)) return;
        std::vector<std::string> subfolders;
        for (const os::ListedEntry& entry : listing.entries) {
            const std::string_view child = listing.name(entry);
            // Names are checked before kinds, which spares skipped entries a possible stat.
            if (is_one_of(child, never_searched, fold_) || is_database_folder(child)) continue;
            if (is_kind(folder, listing, entry, os::EntryKind::folder)) subfolders.emplace_back(child);
        }
        // Makes the order of the roots independent of the order in which the system lists entries.
        std::sort(subfolders.begin(), subfolders.end(), [this](const std::string& a, const std::string& b) {
            return std::lexicographical_compare(
                a.begin(), a.end(), b.begin(), b.end(),
                [this](char x, char y) { return folded(x, fold_) < folded(y, fold_); });
        });
        for (const std::string& child : subfolders) {
            std::optional<os::ScanFolder> opened = folder.open_child(child.c_str());
            if (!opened) continue;  // gone, a link or junction, another file system, or refused
            const std::string child_path = join_path(path, child, style_);
            if (is_cache(child_path, child, name)) {
                // The walk stops here in either case, so a cache's inner folders are not reported
                // a second time.
                if (!taken_elsewhere(child_path)) found_.push_back(ScanRoot{child_path});
                continue;
            }
            search(*opened, child_path, child, depth + 1);
        }
    }

    bool is_cache(const std::string& path, std::string_view name, std::string_view parent) const {
        // A Cache without an index of its own is searched further, and its Cache_Data is then
        // accepted because the parent's name is handed down.
        const bool named = is_one_of(name, cache_names, fold_) ||
                           (same_name(name, "Cache_Data", fold_) && same_name(parent, "Cache", fold_));
        if (!named) return false;
        // Code Cache has no index to check itself; one valid kind below it is enough for the whole
        // folder to be returned.
        if (!same_name(name, "Code Cache", fold_)) return is_disk_cache(path, style_);
        return std::any_of(code_cache_kinds.begin(), code_cache_kinds.end(), [&](std::string_view kind) {
            return is_disk_cache(join_path(path, kind, style_), style_);
        });
    }

    // Whether another subcategory takes `path`, something above it, or something below it.
    bool taken_elsewhere(const std::string& path) const {
        const char separator = style_ == PathStyle::windows ? '\\' : '/';
        // The trailing separator keeps "/p/Cache" from matching a sibling such as "/p/Cache2".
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

    // Held by reference, so the pattern must outlive this object.
    const FolderPattern& pattern_;
    PathStyle style_;
    bool fold_;
    std::vector<ScanRoot> found_;
};

}  // namespace

bool is_disk_cache(const std::string& folder, PathStyle style) {
    return is_blockfile_cache(folder, style) || is_simple_cache(folder, style);
}

std::vector<ScanRoot> find_engine_caches(const FolderPattern& pattern, PathStyle style) {
    return Discovery(pattern, style).run();
}

}  // namespace kestrune
