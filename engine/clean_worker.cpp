#include "clean_worker.h"

#include "os_remove.h"
#include "progress.h"

namespace kestrune {

void clean_thread(FileList files, CleanEvents events) {
    CleanOutcome outcome;
    const auto total = static_cast<double>(files.size());
    {
        os::FileRemover remover(files);
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (events.stop.stop_requested()) {
                outcome.stopped = true;
                break;
            }
            events.progress(percent(static_cast<double>(i + 1), total),
                            "正在清理: " + std::string(files.name(i)));
            const os::RemoveResult result = remover.remove(i);
            if (result.outcome == os::RemoveOutcome::removed) {
                ++outcome.cleaned_count;
                outcome.cleaned_size += result.size;
            } else if (result.outcome == os::RemoveOutcome::failed) {
                ++outcome.failed_count;
                outcome.failures.add(files, i, result.cause);
            }
        }
    }
    if (const std::optional<DriveSpace> drive = events.drive()) outcome.free_after = drive->free;
    events.complete(outcome);
}

}  // namespace kestrune
