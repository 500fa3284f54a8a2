#include "category_scan.h"

#include <chrono>
#include <filesystem>
#include <new>
#include <system_error>

#include "age_filter.h"
#include "folder_exists.h"
#include "path_join.h"
#include "scan_root.h"
#include "volume_caches.h"
#include "suffix_match.h"

namespace kestrune {
namespace {

void count_files(CategoryScan& scan, std::size_t subcategory, std::uint64_t files, std::uint64_t bytes) {
    scan.result.count += files;
    scan.result.total_size += bytes;
    scan.result.subcategory_files[subcategory] += files;
    scan.stats[subcategory].size += bytes;
}

void walk_root(const ScanRoot& root, const std::vector<std::string>& extensions, std::size_t subcategory,
               const CategoryScanHooks& hooks, CategoryScan& scan) {
    if (hooks.on_file) {
        stream_root(
            root, extensions,
            [&](std::string_view path, std::uint64_t size) {
                count_files(scan, subcategory, 1, size);
                hooks.on_file(subcategory, path, size);
            },
            hooks.stop);
        return;
    }
    FileList found = scan_root(root, extensions, hooks.stop);
    const std::uint64_t files = found.size();
    const std::uint64_t bytes = found.total_size();
    // Counted once they are in: should memory run out while joining, the
    // counts still match the list.
    scan.result.files.append(std::move(found));
    count_files(scan, subcategory, files, bytes);
}

// The files of `root` that `category`'s suffix rule leaves, last modified at
// least `days` days ago.
void walk_old_rest(const ScanRoot& root, const Category& category, int days, std::size_t subcategory,
                   const CategoryScanHooks& hooks, CategoryScan& scan) {
    const FileList all = scan_root(root, {}, hooks.stop);
    FileList rest;
    rest.append_if(all, [&](std::size_t i) { return !matches_extensions(all.name(i), category.extensions); });
    const FileList aged = older_than(rest, std::chrono::hours(24) * days);
    FileList old;
    old.append_if(aged, [&](std::size_t i) {
        if (native_path_style == PathStyle::windows) return true;
        // On POSIX only regular files: a program's socket or fifo in the
        // temporary folder is as old as the program's run, not stale.
        std::error_code error;
        return std::filesystem::symlink_status(aged.path(i), error).type() ==
               std::filesystem::file_type::regular;
    });
    if (hooks.on_file) {
        for (std::size_t i = 0; i < old.size(); ++i) {
            count_files(scan, subcategory, 1, old.file_size(i));
            hooks.on_file(subcategory, old.path(i), old.file_size(i));
        }
        return;
    }
    const std::uint64_t files = old.size();
    const std::uint64_t bytes = old.total_size();
    scan.result.files.append(std::move(old));
    count_files(scan, subcategory, files, bytes);
}

void walk_subcategories(const Category& category, const CategoryScanHooks& hooks, CategoryScan& scan) {
    for (std::size_t s = 0; s < category.subcategories.size(); ++s) {
        const Subcategory& sub = category.subcategories[s];
        // Patterns (profiles, accounts) are looked for now, as the walk reaches them.
        for (const ScanRoot& root : subcategory_roots(sub, native_path_style, hooks.searches)) {
            if (hooks.stop.stop_requested()) return;
            scan.exists = scan.exists || folder_exists(root.path);
            if (sub.rest_older_than_days)
                walk_old_rest(root, category, *sub.rest_older_than_days, s, hooks, scan);
            else walk_root(root, suffix_rule(category, sub), s, hooks, scan);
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
