#include "age_filter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "os_file_time.h"

namespace kestrune {

std::optional<os::FileTime> modified_cutoff(std::chrono::seconds age,
                                            std::chrono::system_clock::time_point now) {
    // Compared in whole seconds (and now's nanoseconds), never as a clock
    // value: no age and no file date can overflow into the past. A negative
    // age is none; so the cutoff is never after now, and a file from the
    // future is always recent.
    const os::FileTime at = os::file_time_of(now);
    const std::int64_t age_seconds = std::max<std::int64_t>(age.count(), 0);
    // Older than any date a file system can give: nothing is that old.
    if (at.seconds < std::numeric_limits<std::int64_t>::min() + age_seconds) return std::nullopt;
    return os::FileTime{at.seconds - age_seconds, at.nanoseconds};
}

FileList older_than(const FileList& files, std::chrono::seconds age,
                    std::chrono::system_clock::time_point now) {
    const std::optional<os::FileTime> cutoff = modified_cutoff(age, now);
    if (!cutoff) return FileList();
    os::ModifiedTimes times(files);
    FileList kept;
    kept.append_if(files, [&](std::size_t i) {
        const std::optional<os::FileTime> modified = times.of(i);
        return modified && *modified <= *cutoff;
    });
    kept.shrink_to_fit();
    return kept;
}

}  // namespace kestrune
