#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "clean_failure.h"
#include "drive_space.h"
#include "file_list.h"
#include "volume_caches.h"

namespace kestrune {

struct CleanOutcome {
    std::uint64_t cleaned_count = 0;
    // What the deletions freed, each measured just before it: a symbolic
    // link frees itself, not its target; a file with other hard links frees
    // nothing until its last name goes.
    std::uint64_t cleaned_size = 0;
    std::uint64_t failed_count = 0;
    std::optional<std::uint64_t> free_after;  // free bytes of the drive after the run
    FailureList failures;                     // each failed file, in list order, with its cause
    // Ended before the last file: asked to stop, or memory ran out (the
    // counts are then those of the files done so far).
    bool stopped = false;
    // What each of CleanEvents::cleanup_handlers did, in order.
    std::vector<HandlerPurge> handlers = {};
};

// How the clean worker reports. Each call is one task for the UI thread; the
// caller posts them there in call order.
struct CleanEvents {
    std::function<void(int value, std::string text)> progress;
    std::function<void(CleanOutcome outcome)> complete;
    DriveQuery drive = system_drive_query();
    // Checked before each file; once stop is requested no further file is
    // touched, and the completion reports what was done.
    std::stop_token stop;
    // The recycle bin's folders (recycle_bin_folders()): folders inside a
    // trashed item there that the run emptied are removed afterwards.
    std::vector<std::string> recycle_bin_folders = {};
    // Windows' own cleanups, purged after the last file unless the clean was
    // stopped: one progress update before each, others while it runs.
    std::vector<CleanupHandler> cleanup_handlers = {};
};

// Deletes the files in list order, one progress update before each, then
// measures the drive and reports once. A file that is gone, or is no longer a
// regular file, is skipped and counted nowhere. Stopping ends the run before
// the next file; so does running out of memory. The completion always comes,
// before it returns, on the caller's thread: the window calls it on a thread
// of its own, kestrune-cli on its main thread.
void clean_thread(FileList files, CleanEvents events);

}  // namespace kestrune
