#include "age_filter.h"

#include "os_file_time.h"

namespace kestrune {

FileList older_than(const FileList& files, std::chrono::seconds age, os::FileTime now) {
    const os::FileTime cutoff = now - age;
    os::ModifiedTimes times(files);
    FileList kept;
    kept.append_if(files, [&](std::size_t i) {
        const std::optional<os::FileTime> modified = times.of(i);
        return modified && *modified <= cutoff;
    });
    kept.shrink_to_fit();
    return kept;
}

}  // namespace kestrune
