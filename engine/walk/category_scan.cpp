#include "category_scan.h"

#include <chrono>
#include <new>
#include <optional>

#include "age_filter.h"
#include "folder_exists.h"
#include "path_join.h"
#include "scan_root.h"
#include "volume_caches.h"

namespace kestrune {
namespace {

void count_files(CategoryScan& scan, std::size_t subcategory, std::uint64_t files, std::uint64_t bytes) {
    scan.result.count += files;
    scan.result.total_size += bytes;
    scan.result.subcategory_files[subcategory] += files;
    scan.stats[subcategory].size += bytes;
}

void walk_root(const ScanRoot& root, const FileFilter& filter, std::size_t subcategory,
               const CategoryScanHooks& hooks, CategoryScan& scan) {
    if (hooks.on_file) {
        stream_root(
            root, filter,
            [&](std::string_view path, std::uint64_t size) {
                count_files(scan, subcategory, 1, size);
                hooks.on_file(subcategory, path, size);
            },
            hooks.stop);
        return;
    }
    FileList found = scan_root(root, filter, hooks.stop);
    const std::uint64_t files = found.size();
    const std::uint64_t bytes = found.total_size();
    // Counted once they are in: should memory run out while joining, the
    // counts still match the list.
    scan.result.files.append(std::move(found));
    count_files(scan, subcategory, files, bytes);
}

// What a row that takes the files `category`'s suffix rule leaves, last
// modified at least `days` days before now, keeps of each of its folders,
// in one walk deciding by the stat it makes anyway (Windows: by the
// listing). nullopt when no file can be that old.
std::optional<FileFilter> old_rest_filter(const Category& category, int days) {
    FileFilter filter(category.extensions);
    filter.keep_matching = false;
    filter.modified_by = modified_cutoff(std::chrono::hours(24) * days, std::chrono::system_clock::now());
    if (!filter.modified_by) return std::nullopt;
    // On POSIX only regular files: a program's socket or fifo in the
    // temporary folder is as old as the program's run, not stale.
    filter.regular_only = true;
    return filter;
}

void walk_subcategories(const Category& category, const CategoryScanHooks& hooks, CategoryScan& scan) {
    for (std::size_t s = 0; s < category.subcategories.size(); ++s) {
        const Subcategory& sub = category.subcategories[s];
        // Its age is counted from the row's start, the same for all its folders.
        const bool old_rest = sub.rest_older_than_days.has_value();
        const std::optional<FileFilter> old_filter =
            old_rest ? old_rest_filter(category, *sub.rest_older_than_days) : std::nullopt;
        // Patterns (profiles, accounts) are looked for now, as the walk reaches them.
        for (const ScanRoot& root : subcategory_roots(sub, native_path_style, hooks.searches)) {
            if (hooks.stop.stop_requested()) return;
            scan.exists = scan.exists || folder_exists(root.path);
            if (!old_rest) walk_root(root, suffix_rule(category, sub), s, hooks, scan);
            else if (old_filter) walk_root(root, *old_filter, s, hooks, scan);
            if (hooks.folder_done) hooks.folder_done(scan.result.count);
        }
    }
}

}  // namespace

CategoryScan scan_category(const Category& category, const CategoryScanHooks& hooks) {
    // Its rows are Windows' own cleanup handlers, asked for their sizes.
    if (category.key == windows_cleanup_key) return scan_cleanup_category(category, hooks);
    CategoryScan scan;
    try {
        // Every subcategory's line first, so that a result cut short by lack
        // of memory still has one per subcategory.
        scan.result.subcategory_files.assign(category.subcategories.size(), 0);
        scan.stats.reserve(category.subcategories.size());
        for (const Subcategory& sub : category.subcategories)
            scan.stats.push_back(SubcategoryStat{sub.name, 0});
        walk_subcategories(category, hooks, scan);
    } catch (const std::bad_alloc&) {
        // Out of memory: the folders walked so far make the result.
    }
    scan.result.files.shrink_to_fit();  // a no-op unless several folders' lists were joined
    return scan;
}

}  // namespace kestrune
