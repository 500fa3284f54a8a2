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

// Deletes a clean's files one at a time, reporting progress and counting
// each in `outcome`.
class Deletion {
public:
    Deletion(const FileList& files, const CleanEvents& events, CleanOutcome& outcome)
        : files_(files), events_(events), outcome_(outcome), remover_(files, events.stop) {}

    // Before each entry: false once the clean is stopped.
    bool next(std::size_t i) {
        if (events_.stop.stop_requested()) {
            outcome_.stopped = true;
            return false;
        }
        events_.progress(percent(static_cast<double>(++done_),
                                 static_cast<double>(files_.size() + events_.cleanup_handlers.size())),
                         "正在清理: " + std::string(files_.name(i)));
        return true;
    }

    // True when the file went.
    bool remove(std::size_t i) {
        const bool name_holder = lookups_ < holder_lookups;
        os::RemoveResult result = remover_.remove(i, name_holder);
        if (result.outcome == os::RemoveOutcome::removed) {
            ++outcome_.cleaned_count;
            outcome_.cleaned_size += result.size;
            return true;
        }
        if (result.outcome == os::RemoveOutcome::failed) {
            ++outcome_.failed_count;
            outcome_.failures.add(files_, i, result.cause);
            // The remover asked while the program still held it.
            if (result.cause.reason == FailureReason::in_use && name_holder) {
                ++lookups_;
                if (!result.holder.empty())
                    outcome_.failures.set_holder(outcome_.failures.size() - 1, std::move(result.holder));
            }
        }
        return false;
    }

    void remove_empty_folder(FileList::FolderId folder) { remover_.remove_empty_folder(folder); }

private:
    const FileList& files_;
    const CleanEvents& events_;
    CleanOutcome& outcome_;
    os::FileRemover remover_;
    std::size_t lookups_ = 0;
    std::size_t done_ = 0;
};

// A record of the recycle bin whose item stays (something in it could not
// go, or came after the scan) stays with it, counted neither cleaned nor
// failed. A stopped clean deletes no further file, records included.
void delete_files(const FileList& files, const CleanEvents& events, CleanOutcome& outcome) {
    Deletion deletion(files, events, outcome);
    RecycleBinBookkeeping recycle_bin(files, events.recycle_bin_folders);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (recycle_bin.is_record(i)) continue;
        if (!deletion.next(i)) break;
        if (deletion.remove(i)) recycle_bin.removed(i);
    }
    recycle_bin.remove_emptied_folders(
        [&](FileList::FolderId folder) { deletion.remove_empty_folder(folder); });
    if (outcome.stopped) return;
    for (const RecycleBinBookkeeping::Record& record : recycle_bin.records()) {
        if (!deletion.next(record.row)) return;
        if (record.item_gone) deletion.remove(record.row);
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

// The worker owns its events, as it owns its inputs, for as long as it runs.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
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
