#pragma once

#include <string>
#include <vector>

#include "catalogue_types.h"
#include "folder_pattern.h"
#include "path_join.h"

namespace kestrune {

// What programs leave in the application-data folders, found by its layout
// and content, kind by kind (each kind's rule in PatternRule):
//   - `engine_caches`: the page, script and graphics caches of programs
//     built on Chromium (engine_caches.h);
//   - `crash_reports`: the report folders of their crash-report databases
//     (crash_reports.h);
//   - `pending_updates`: the `pending` folders of the caches in which
//     Electron programs download their next version (pending_updates.h);
//     only directly below the base.
// Each is kept as its levels below the base, so that the walk and the clean
// reach it through the folders they hold, never by its path again.
struct Leftovers {
    std::vector<ScanRoot> engine_caches;
    std::vector<ScanRoot> crash_reports;
    std::vector<ScanRoot> pending_updates;
    const std::vector<ScanRoot>& of(PatternRule rule) const;
};

// One pass through `base` that finds every kind. Folders are looked for at
// most `leftover_search_depth` folders below the base, never through a link,
// a junction or a mount point, and never inside a profile's stores
// (`Service Worker`, `Local Storage`, `Session Storage`, `IndexedDB`,
// `blob_storage`, `databases`, `Network`), `node_modules`, `.git` or a
// database folder; a folder found is not searched further. A place another
// subcategory takes (`taken_elsewhere`: at, above or below it) is left to
// that one. In sorted name order at each level, like expand_pattern.
Leftovers search_leftovers(const std::string& base, const std::vector<std::string>& taken_elsewhere,
                           PathStyle style = native_path_style);

inline constexpr int leftover_search_depth = 9;

// The searches of one scan: each base is searched once, when the first of
// its kinds is asked for, and what it found is handed to the others. Its
// life is one scan, on one thread: a scan started later searches again.
class LeftoverSearches {
public:
    // What `pattern` (one of the search rules) finds.
    std::vector<ScanRoot> found(const FolderPattern& pattern, PathStyle style = native_path_style);

private:
    struct Search {
        std::string base;
        std::vector<std::string> taken_elsewhere;
        PathStyle style;
        Leftovers found;
    };
    std::vector<Search> searches_;
};

}  // namespace kestrune
