#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "catalogue_types.h"
#include "scan_types.h"

namespace kestrune {

// How the scan worker reports. Each call is one task for the UI thread; the
// caller posts them there in call order.
struct ScanEvents {
    std::function<void(int value, std::string text)> progress;
    std::function<void(std::string key, CategoryResult result, std::vector<SubcategoryStat> stats)> deliver;
    std::function<void(bool stopped)> complete;
    // Checked before each folder. A stopped scan delivers no further
    // category (not the one it was in either) and completes with stopped set.
    std::stop_token stop;
    // While a category is walked, how many files it has found so far, at
    // most once every found_interval; may be left empty.
    std::function<void(std::string key, std::uint64_t files_so_far)> found = {};
};

inline constexpr std::chrono::milliseconds found_interval{100};

// Walks the catalogue in order: per category a progress update, then its
// result; after the last one, the completion. Returns once it has completed,
// on the caller's thread: the window calls it on a thread of its own.
void scan_thread(std::vector<Category> categories, ScanEvents events);

}  // namespace kestrune
