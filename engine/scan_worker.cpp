#include "scan_worker.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>

#include "progress.h"
#include "scan_root.h"

namespace kestrune {

CategoryScan scan_category(const Category& category, std::stop_token stop) {
    CategoryScan scan;
    CategoryResult& result = scan.result;
    try {
        // Every subcategory's line first, so that a result cut short by lack
        // of memory still has one per subcategory.
        scan.stats.reserve(category.subcategories.size());
        for (const Subcategory& sub : category.subcategories)
            scan.stats.push_back(SubcategoryStat{sub.name, 0});
        for (std::size_t s = 0; s < category.subcategories.size(); ++s) {
            const Subcategory& sub = category.subcategories[s];
            for (const ScanRoot& root : subcategory_roots(sub)) {
                if (stop.stop_requested()) return scan;
                FileList found = scan_root(root, suffix_rule(category, sub), stop);
                const std::uint64_t size = found.total_size();
                result.files.append(std::move(found));
                scan.stats[s].size += size;
                result.total_size += size;
                result.count = result.files.size();
            }
        }
    } catch (const std::bad_alloc&) {
        // Out of memory: the folders walked so far make the result.
    }
    result.files.shrink_to_fit();  // a no-op unless several folders' lists were joined
    return scan;
}

namespace {

// Tells the UI that the scan is over, whatever it takes: its buttons wait for it.
void post_completion(const ScanEvents& events, bool stopped) {
    for (int attempt = 0;; ++attempt) {
        try {
            events.complete(stopped);
            return;
        } catch (const std::bad_alloc&) {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::min(1000, 10 << std::min(attempt, 7))));
        }
    }
}

}  // namespace

// Running out of memory never ends the scan: a category gets what could be
// walked (perhaps nothing), a progress update that cannot be made is left
// out, and the completion always comes.
void scan_thread(std::vector<Category> categories, ScanEvents events) {
    const auto n = static_cast<double>(categories.size());
    bool stopped = false;
    for (std::size_t i = 0; i < categories.size() && !stopped; ++i) {
        const Category& category = categories[i];
        if ((stopped = events.stop.stop_requested())) break;
        try {
            events.progress(percent(static_cast<double>(i), n), "正在扫描: " + category.name + "...");
        } catch (const std::bad_alloc&) {
        }
        CategoryScan scan = scan_category(category, events.stop);
        // A category cut short would show too few files: it is not delivered.
        if ((stopped = events.stop.stop_requested())) break;
        try {
            events.deliver(category.key, std::move(scan.result), std::move(scan.stats));
        } catch (const std::bad_alloc&) {
        }
    }
    post_completion(events, stopped);
}

}  // namespace kestrune
