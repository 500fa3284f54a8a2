#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "clean_job.h"
#include "console.h"
#include "drive_space.h"
#include "progress.h"
#include "texts.h"

namespace kestrune::cli {
namespace {

// A hook for tests: after this many files the run interrupts itself the way
// Ctrl+C does, so that where it stops is known.
std::optional<std::uint64_t> interrupt_after() {
    const char* value = std::getenv("KESTRUNE_CLI_INTERRUPT_AFTER");
    if (!value || !*value) return std::nullopt;
    return std::strtoull(value, nullptr, 10);
}

}  // namespace

void execute_clean(CleanJob& job, TextLanguage language, Output& out) {
    if (const std::optional<DriveSpace> drive = query_drive_space(system_drive()))
        job.free_before = drive->free;
    const std::stop_token stop = interrupt_token();
    const std::optional<std::uint64_t> interrupt_at = interrupt_after();
    ProgressBar& bar = out.bar();
    // The drive is measured once, after the last category with files to delete.
    const auto last = std::find_if(
        job.categories.rbegin(), job.categories.rend(),
        [](const CategoryClean& c) { return !c.plan.files.empty() || !c.plan.handlers.empty(); });
    const CategoryClean* last_clean = last == job.categories.rend() ? nullptr : &*last;
    std::uint64_t started = 0;
    for (CategoryClean& clean : job.categories) {
        if (job.stopped) break;
        if (clean.plan.files.empty() && clean.plan.handlers.empty()) continue;
        CleanEvents events;
        events.cleanup_handlers = clean.plan.handlers;
        events.stop = stop;
        events.recycle_bin_folders = std::move(clean.plan.recycle_bin_folders);
        if (&clean != last_clean) events.drive = [] { return std::optional<DriveSpace>(); };
        events.progress = [&](int value, const std::string& text) {
            // Windows' own cleanups come after the files, with texts of their own.
            if (started >= job.to_delete.files) {
                bar.show(value, text);
                return;
            }
            ++started;
            bar.show(percent(static_cast<double>(started), static_cast<double>(job.to_delete.files)),
                     pick(language, "正在清理: ", "Cleaning: ") + std::to_string(started) + "/" +
                         std::to_string(job.to_delete.files) + " · " +
                         std::to_string(static_cast<std::uint64_t>(bar.per_second(started))) +
                         pick(language, " 个/秒", " files/s"));
            if (interrupt_at && started == *interrupt_at) interrupt_self();
        };
        events.complete = [&](CleanOutcome outcome) { clean.outcome = std::move(outcome); };
        clean_thread(std::move(clean.plan.files), std::move(events));
        clean.plan.files = FileList();
        job.cleaned.add(Count{clean.outcome.cleaned_count, clean.outcome.cleaned_size});
        job.failed += clean.outcome.failed_count;
        job.stopped = clean.outcome.stopped;
        if (&clean == last_clean) job.free_after = clean.outcome.free_after;
    }
    bar.clear();
}

}  // namespace kestrune::cli
