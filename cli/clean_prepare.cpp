#include <algorithm>

#include "category_scan.h"
#include "clean_job.h"
#include "console.h"
#include "older_files.h"
#include "progress.h"
#include "scan_report.h"

namespace kestrune::cli {

bool CleanJob::any_exists() const {
    return std::any_of(categories.begin(), categories.end(), [](const CategoryClean& c) { return c.exists; });
}

CleanJob prepare_clean(const Options& options, const std::vector<Category>& catalogue,
                       const CategoryChoice& choice, Output& out) {
    CleanJob job;
    job.dry_run = options.dry_run;
    job.verbose = options.verbose;
    job.older_than = options.older_than;
    job.left_out = choice.left_out;
    job.handlers_left_out = choice.handlers_left_out != nullptr;
    const auto now = std::chrono::system_clock::now();
    const std::stop_token stop = interrupt_token();
    ProgressBar& bar = out.bar();
    const std::size_t count = choice.chosen.size();
    LeftoverSearches searches;  // each application-data folder searched once for all
    for (std::size_t i = 0; i < count; ++i) {
        const Category& category = *choice.chosen[i];
        const auto show = [&](std::uint64_t files) {
            const std::uint64_t so_far = job.to_delete.files + files;
            bar.show(
                percent(static_cast<double>(i), static_cast<double>(count)),
                scan_progress_text(category, i, count, so_far, bar.per_second(so_far), options.language));
        };
        show(0);
        CategoryScanHooks hooks;
        hooks.stop = stop;
        hooks.folder_done = show;
        hooks.searches = &searches;
        CategoryScan scan = scan_category(category, hooks);
        if ((job.scan_stopped = stop.stop_requested())) break;

        CategoryClean clean;
        clean.category = &category;
        clean.exists = scan.exists;
        clean.found = found_count(scan);
        CategoryResult taken = options.older_than && scan.result.handlers.empty()
                                   ? older_files(scan.result, *options.older_than, now)
                                   : std::move(scan.result);
        clean.plan = plan_clean(catalogue, {{&category, &taken, {}}});
        clean.to_delete = Count{clean.plan.files.size(), clean.plan.files.total_size()};
        clean.handler_rows = std::move(taken.handlers);
        job.handlers.insert(job.handlers.end(), clean.plan.handlers.begin(), clean.plan.handlers.end());
        // Rows that are handlers are no files: none of them was found as one.
        if (!clean.handler_rows.empty()) clean.found = Count{clean.to_delete.files, clean.to_delete.bytes};
        clean.kept_recent =
            Count{clean.found.files - clean.to_delete.files, clean.found.bytes - clean.to_delete.bytes};
        job.to_delete.add(clean.to_delete);
        job.kept_recent.add(clean.kept_recent);
        job.user_files.add(Count{clean.plan.sources.user_file_count, clean.plan.sources.user_file_size});
        job.categories.push_back(std::move(clean));
    }
    bar.clear();
    return job;
}

}  // namespace kestrune::cli
