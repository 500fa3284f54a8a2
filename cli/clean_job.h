#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue_types.h"
#include "category_choice.h"
#include "clean_plan.h"
#include "clean_worker.h"
#include "count.h"
#include "options.h"
#include "output.h"

// A clean from the command line goes through three steps over one CleanJob:
// prepare (scan the chosen categories and plan what to delete), execute
// (delete it), and write the report (text or JSON).
namespace kestrune::cli {

struct CategoryClean {
    const Category* category = nullptr;
    bool exists = false;  // at least one of its folders exists
    Count found;          // what the scan found
    Count kept_recent;    // left alone by --older-than
    Count to_delete;
    CleanPlan plan;                        // its files (and handlers) go to the clean when it runs
    std::vector<HandlerRow> handler_rows;  // Windows' own cleanups: what the scan found
    CleanOutcome outcome;
};

struct CleanJob {
    bool dry_run = false;
    bool verbose = false;  // every failed file, not only the count of each reason
    std::optional<std::chrono::seconds> older_than;
    std::vector<CategoryClean> categories;  // in catalogue order
    // Categories holding the user's own files, left out because no
    // --category was given.
    std::vector<const Category*> left_out;
    bool handlers_left_out = false;        // Windows' own cleanups, not named
    std::vector<CleanupHandler> handlers;  // of them, those to run (after the files)
    Count to_delete;
    Count kept_recent;
    Count user_files;  // of those to delete, in folders that may hold the user's own files
    bool scan_stopped = false;
    // Set when the clean runs.
    std::optional<std::uint64_t> free_before;  // free bytes of the system drive
    std::optional<std::uint64_t> free_after;
    Count cleaned;
    std::uint64_t failed = 0;
    bool stopped = false;

    bool any_exists() const;
};

// Scans the chosen categories of `catalogue` and plans their clean; stops
// early (with scan_stopped) when interrupted.
CleanJob prepare_clean(const Options& options, const std::vector<Category>& catalogue,
                       const CategoryChoice& choice, Output& out);

// Deletes what `job` planned, category by category, and records the outcome.
void execute_clean(CleanJob& job, TextLanguage language, Output& out);

void write_clean_json(const CleanJob& job, TextLanguage language, Output& out);
void write_clean_text(const CleanJob& job, TextLanguage language, Output& out);

}  // namespace kestrune::cli
