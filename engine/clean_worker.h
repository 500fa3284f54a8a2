#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "drive_space.h"
#include "file_list.h"

namespace kestrune {

struct CleanOutcome {
    std::uint64_t cleaned_count = 0;
    std::uint64_t cleaned_size = 0;
    std::uint64_t failed_count = 0;
    std::optional<std::uint64_t> free_after;  // free bytes of the drive after the run
};

// How the clean worker reports. Each call is one task for the UI thread; the
// caller posts them there in call order.
struct CleanEvents {
    std::function<void(int value, std::string text)> progress;
    std::function<void(CleanOutcome outcome)> complete;
    DriveQuery drive = system_drive_query();
};

// Deletes the files in list order, one progress update before each, then
// measures the drive and reports once. A file that is gone, or is no longer a
// regular file, is skipped and counted nowhere. Runs on its own thread.
void clean_thread(FileList files, CleanEvents events);

}  // namespace kestrune
