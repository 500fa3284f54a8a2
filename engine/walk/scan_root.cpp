#include "scan_root.h"

#include <algorithm>
#include <optional>

#include "os_scan.h"
#include "parallel_walk.h"
#include "path_join.h"
#include "scanner.h"

namespace kestrune {
namespace {

// The root's folder: its path, or its base and the levels below it.
std::optional<os::ScanFolder> open_folder(const ScanRoot& root, std::optional<FolderIdentity>& identity) {
    std::optional<os::ScanFolder> folder =
        os::ScanFolder::open_root(root.levels.empty() ? root.path : root.base);
    if (!folder) return folder;
    identity = folder->identity();
    for (const std::string& level : root.levels)
        if (!(folder = folder->open_child(level.c_str()))) return folder;
    return folder;
}

// The matching files directly in the root's folder, by name.
FileList scan_folder_files(const ScanRoot& root, const FileFilter& filter) {
    FileList files;
    std::optional<FolderIdentity> identity;
    std::optional<os::ScanFolder> folder = open_folder(root, identity);
    os::Listing listing;
    if (!folder || !folder->list(listing)) return files;
    const bool fold = native_path_style == PathStyle::windows;
    struct Found {
        std::string_view name;
        std::uint64_t size;
    };
    std::vector<Found> found;
    // As in every walk: POSIX listings tell neither a file's kind nor its
    // time, the one stat of the entry itself tells both.
    const bool regular_only = filter.regular_only && native_path_style == PathStyle::posix;
    for (const os::ListedEntry& entry : listing.entries) {
        const std::string_view name = listing.name(entry);
        if (!matches_name_pattern(name, root.file_pattern, fold) || !filter.takes_name(name)) continue;
        const bool listed_time = !filter.modified_by || entry.modified_known;
        if (entry.kind == os::EntryKind::file && entry.size_known && listed_time && !regular_only) {
            if (filter.takes_time(entry.modified)) found.push_back(Found{name, entry.size});
            continue;
        }
        if (entry.kind != os::EntryKind::file && entry.kind != os::EntryKind::unknown) continue;
        const std::optional<os::EntryStat> stat = folder->stat(listing.c_name(entry), false);
        if (!stat || stat->kind != os::EntryKind::file || (regular_only && !stat->regular)) continue;
        if (filter.takes_time(entry.modified_known ? entry.modified : stat->modified))
            found.push_back(Found{name, stat->size});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.name < b.name; });
    if (found.empty()) return files;
    FileList::FolderId id = files.add_root(root.levels.empty() ? root.path : root.base, identity);
    for (const std::string& level : root.levels) id = files.add_folder(id, level);
    for (const Found& file : found) files.add_file(id, file.name, file.size);
    return files;
}

}  // namespace

FileList scan_root(const ScanRoot& root, const FileFilter& filter, std::stop_token stop) {
    if (root.files) return scan_folder_files(root, filter);
    // As scan_directory walks, databases left out.
    WalkOptions options;
    options.leave_out_databases = true;
    FileList files = root.levels.empty()
                         ? walk_directory(root.path, filter, options, std::move(stop))
                         : walk_directory(root.base, root.levels, filter, options, std::move(stop));
    files.shrink_to_fit();
    return files;
}

void stream_root(const ScanRoot& root, const FileFilter& filter, const FileSink& on_file,
                 std::stop_token stop) {
    if (!root.files) {
        if (root.levels.empty()) stream_directory(root.path, filter, on_file, std::move(stop), 0, true);
        else stream_directory(root.base, root.levels, filter, on_file, std::move(stop), 0, true);
        return;
    }
    const FileList files = scan_folder_files(root, filter);
    for (std::size_t i = 0; i < files.size(); ++i) on_file(files.path(i), files.file_size(i));
}

}  // namespace kestrune
