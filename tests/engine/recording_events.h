#pragma once

#include <string>
#include <vector>

#include "clean_worker.h"
#include "scan_worker.h"

namespace kestrune::testing {

// Records what a worker reports, in order, as the UI would receive it.
struct RecordedTask {
    std::string kind;  // "progress", "deliver", "complete"
    int value = 0;     // progress value; for a scan's completion, 1 when it was stopped
    std::string text;  // progress text, or the delivered key
    CategoryResult result;
    std::vector<SubcategoryStat> stats;
    CleanOutcome outcome;
};

inline ScanEvents recording_scan_events(std::vector<RecordedTask>& tasks) {
    return ScanEvents{
        [&tasks](int value, std::string text) {
            tasks.push_back({"progress", value, std::move(text), {}, {}, {}});
        },
        [&tasks](std::string key, CategoryResult result, std::vector<SubcategoryStat> stats) {
            tasks.push_back({"deliver", 0, std::move(key), std::move(result), std::move(stats), {}});
        },
        [&tasks](bool stopped) {
            tasks.push_back({"complete", stopped ? 1 : 0, {}, {}, {}, {}});
        },
        {}};
}

inline CleanEvents recording_clean_events(std::vector<RecordedTask>& tasks, DriveQuery drive) {
    return CleanEvents{[&tasks](int value, std::string text) {
                           tasks.push_back({"progress", value, std::move(text), {}, {}, {}});
                       },
                       [&tasks](CleanOutcome outcome) {
                           tasks.push_back({"complete", 0, {}, {}, {}, outcome});
                       },
                       std::move(drive),
                       {}};
}

}  // namespace kestrune::testing
