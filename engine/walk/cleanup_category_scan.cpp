// The scan of the card of Windows' own cleanups: its rows are the handlers,
// each asked for its size (volume_caches.h), never files found in folders.
#include "category_scan.h"
#include "volume_caches.h"

namespace kestrune {

CleanupHandler subcategory_handler(const Subcategory& sub) {
    CleanupHandler handler = read_cleanup_handler(sub.cleanup_handler);
    if (handler.name.empty()) handler.name = sub.name;
    return handler;
}

CategoryScan scan_cleanup_category(const Category& category, const CategoryScanHooks& hooks) {
    CategoryScan scan;
    std::vector<CleanupHandler> handlers;
    for (const Subcategory& sub : category.subcategories) handlers.push_back(subcategory_handler(sub));
    scan.exists = !handlers.empty();
    HandlerRunHooks run;
    run.stop = hooks.stop;
    const auto count = static_cast<double>(handlers.size());
    run.starting = [&](std::size_t index, const CleanupHandler& handler) {
        if (hooks.estimating)
            hooks.estimating(static_cast<double>(index) / count, "正在估算: " + handler.name + "...");
    };
    std::vector<HandlerRow> rows = estimate_cleanup_handlers(handlers, run);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HandlerRow& row = rows[i];
        const std::uint64_t size = row.checkable() ? row.size : 0;
        // The row's path is the handler's registry key: never a file.
        const std::string& key = row.handler.registry_key;
        const std::size_t cut = key.size() - row.handler.key.size();
        const FileList::FolderId parent = scan.result.files.add_root(
            cut > 0 ? std::string_view(key).substr(0, cut - 1) : std::string_view(key));
        scan.result.files.add_file(parent, row.handler.key, size);
        scan.result.count += 1;
        scan.result.total_size += size;
        scan.result.subcategory_files.push_back(1);
        scan.stats.push_back({category.subcategories[i].name, size});
        if (hooks.folder_done) hooks.folder_done(scan.result.count);
    }
    scan.result.handlers = std::move(rows);
    return scan;
}

}  // namespace kestrune
