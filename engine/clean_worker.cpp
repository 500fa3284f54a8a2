#include "clean_worker.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>

#include "os_remove.h"
#include "progress.h"
#include "recycle_bin.h"
#include "size_text.h"

namespace kestrune {
namespace {

// Asking which program holds a file takes the system a few milliseconds; a
// clean with a million such failures names the first ones only.
constexpr std::size_t holder_lookups = 100;

void delete_files(const FileList& files, const CleanEvents& events, CleanOutcome& outcome) {
    const auto total = static_cast<double>(files.size() + events.cleanup_handlers.size());
    os::FileRemover remover(files);
    const bool recycling = !events.recycle_bin_folders.empty();
    std::vector<bool> removed;
    // A trashed item's record goes only once the item is gone, so records
    // wait until every item is done.
    std::vector<TrashRecord> records;
    std::vector<bool> is_record;
    if (recycling) {
        removed.assign(files.size(), false);
        records = trash_records(files, events.recycle_bin_folders);
        is_record.assign(files.size(), false);
        for (const TrashRecord& record : records) is_record[record.row] = true;
    }
    std::size_t lookups = 0;
    std::size_t done = 0;
    // Before each entry: false once the clean is stopped.
    const auto next = [&](std::size_t i) {
        if (events.stop.stop_requested()) {
            outcome.stopped = true;
            return false;
        }
        events.progress(percent(static_cast<double>(++done), total),
                        "正在清理: " + std::string(files.name(i)));
        return true;
    };
    const auto remove = [&](std::size_t i) {
        const bool name_holder = lookups < holder_lookups;
        os::RemoveResult result = remover.remove(i, name_holder);
        if (result.outcome == os::RemoveOutcome::removed) {
            ++outcome.cleaned_count;
            outcome.cleaned_size += result.size;
            if (!removed.empty()) removed[i] = true;
        } else if (result.outcome == os::RemoveOutcome::failed) {
            ++outcome.failed_count;
            outcome.failures.add(files, i, result.cause);
            // The remover asked while the program still held it.
            if (result.cause.reason == FailureReason::in_use && name_holder) {
                ++lookups;
                if (!result.holder.empty())
                    outcome.failures.set_holder(outcome.failures.size() - 1, std::move(result.holder));
            }
        }
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!is_record.empty() && is_record[i]) continue;
        if (!next(i)) break;
        remove(i);
    }
    if (!recycling) return;
    // A trashed folder whose files all went goes too, from the bottom up.
    try {
        for (const FileList::FolderId folder :
             emptied_item_folders(files, removed, events.recycle_bin_folders))
            remover.remove_empty_folder(folder);
    } catch (const std::bad_alloc&) {
        // Only empty folders stay behind.
    }
    // A record whose item stays (something in it could not go, or came
    // after the scan) stays with it, counted neither cleaned nor failed. A
    // stopped clean deletes no further file, records included.
    if (outcome.stopped) return;
    const std::vector<bool> gone = items_gone(records);
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (!next(records[r].row)) return;
        if (gone[r]) remove(records[r].row);
    }
}

// The completion must reach the UI, whose buttons wait for it. Should memory
// be short even for that, it goes without the list of failures, and then is
// tried again until memory comes back.
void post_completion(const CleanEvents& events, const CleanOutcome& outcome) {
    try {
        events.complete(outcome);
        return;
    } catch (const std::bad_alloc&) {
    }
    for (int attempt = 0;; ++attempt) {
        try {
            CleanOutcome counts;
            counts.cleaned_count = outcome.cleaned_count;
            counts.cleaned_size = outcome.cleaned_size;
            counts.failed_count = outcome.failed_count;
            counts.free_after = outcome.free_after;
            counts.stopped = outcome.stopped;
            events.complete(std::move(counts));
            return;
        } catch (const std::bad_alloc&) {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::min(1000, 10 << std::min(attempt, 7))));
        }
    }
}

// Each handler purges on an apartment thread of the worker's; the progress
// updates come from here.
void purge_handlers(std::size_t files, const CleanEvents& events, CleanOutcome& outcome) {
    const auto total = static_cast<double>(files + events.cleanup_handlers.size());
    const std::vector<CleanupHandler>& handlers = events.cleanup_handlers;
    HandlerRunHooks hooks;
    hooks.stop = events.stop;
    hooks.starting = [&](std::size_t i, const CleanupHandler& handler) {
        events.progress(percent(static_cast<double>(files + i + 1), total), "正在清理: " + handler.name);
    };
    hooks.purging = [&](std::size_t i, std::uint64_t freed, std::uint64_t) {
        events.progress(percent(static_cast<double>(files + i + 1), total),
                        "正在清理: " + handlers[i].name + " (已释放 " + format_size(freed) + ")");
    };
    outcome.handlers = purge_cleanup_handlers(handlers, hooks);
    for (const HandlerPurge& purge : outcome.handlers)
        if (purge.state == PurgeState::stopped || purge.state == PurgeState::left_behind)
            outcome.stopped = true;
}

}  // namespace

void clean_thread(FileList files, CleanEvents events) {
    CleanOutcome outcome;
    try {
        delete_files(files, events, outcome);
    } catch (const std::bad_alloc&) {
        // The counts so far stand; the files after this one are not touched.
        outcome.stopped = true;
    }
    const std::size_t file_count = files.size();
    files = FileList();  // give back its memory before the last steps
    if (!events.cleanup_handlers.empty()) {
        try {
            if (!outcome.stopped) purge_handlers(file_count, events, outcome);
            else
                for (const CleanupHandler& handler : events.cleanup_handlers)
                    outcome.handlers.push_back({handler, PurgeState::stopped});
        } catch (const std::bad_alloc&) {
            outcome.stopped = true;
        }
    }
    try {
        if (const std::optional<DriveSpace> drive = events.drive()) outcome.free_after = drive->free;
    } catch (const std::bad_alloc&) {
    }
    post_completion(events, outcome);
}

}  // namespace kestrune
