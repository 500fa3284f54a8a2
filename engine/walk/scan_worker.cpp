#include "scan_worker.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>

#include "category_scan.h"
#include "progress.h"

namespace kestrune {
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
// The worker owns its events, as it owns its inputs, for as long as it runs.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void scan_thread(std::vector<Category> categories, ScanEvents events) {
    const auto n = static_cast<double>(categories.size());
    bool stopped = false;
    CategoryScanHooks hooks;
    hooks.stop = events.stop;
    // Local and the other application-data folders are searched once for
    // the crash reports, the caches and the updates the categories list.
    LeftoverSearches searches;
    hooks.searches = &searches;
    std::size_t current = 0;
    // Windows' own cleanups tell each handler they ask; without memory for
    // that, they ask without telling.
    try {
        hooks.estimating = [&](double done, const std::string& text) {
            try {
                events.progress(percent(static_cast<double>(current) + done, n), text);
            } catch (const std::bad_alloc&) {
            }
        };
    } catch (const std::bad_alloc&) {
    }
    for (std::size_t i = 0; i < categories.size() && !stopped; ++i) {
        const Category& category = categories[i];
        current = i;
        if ((stopped = events.stop.stop_requested())) break;
        try {
            events.progress(percent(static_cast<double>(i), n), "正在扫描: " + category.name + "...");
        } catch (const std::bad_alloc&) {
        }
        // Counts for the window, no more often than it can show them.
        auto last_found = std::chrono::steady_clock::now();
        if (events.found)
            hooks.folder_done = [&](std::uint64_t files) {
                const auto now = std::chrono::steady_clock::now();
                if (now - last_found < found_interval) return;
                last_found = now;
                try {
                    events.found(category.key, files);
                } catch (const std::bad_alloc&) {
                }
            };
        CategoryScan scan = scan_category(category, hooks);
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
