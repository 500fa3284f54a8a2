#include "scan_worker.h"

#include "progress.h"
#include "scanner.h"

namespace kestrune {

CategoryScan scan_category(const Category& category, std::stop_token stop) {
    CategoryScan scan;
    CategoryResult& result = scan.result;
    for (const Subcategory& sub : category.subcategories) {
        std::uint64_t sub_size = 0;
        for (const std::string& path : sub.paths) {
            if (stop.stop_requested()) return scan;
            FileList found = scan_directory(path, category.extensions, stop);
            sub_size += found.total_size();
            result.files.append(std::move(found));
        }
        scan.stats.push_back(SubcategoryStat{sub.name, sub_size});
        result.total_size += sub_size;
    }
    result.count = result.files.size();
    result.files.shrink_to_fit();  // a no-op unless several folders' lists were joined
    return scan;
}

void scan_thread(std::vector<Category> categories, ScanEvents events) {
    const auto n = static_cast<double>(categories.size());
    bool stopped = false;
    for (std::size_t i = 0; i < categories.size() && !stopped; ++i) {
        const Category& category = categories[i];
        if ((stopped = events.stop.stop_requested())) break;
        events.progress(percent(static_cast<double>(i), n), "正在扫描: " + category.name + "...");
        CategoryScan scan = scan_category(category, events.stop);
        // A category cut short would show too few files: it is not delivered.
        if ((stopped = events.stop.stop_requested())) break;
        events.deliver(category.key, std::move(scan.result), std::move(scan.stats));
    }
    events.complete(stopped);
}

}  // namespace kestrune
