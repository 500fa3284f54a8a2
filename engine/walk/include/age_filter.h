#pragma once

#include <chrono>
#include <optional>

#include "file_list.h"
#include "file_time.h"

namespace kestrune {

// The latest last-modified time of a file at least `age` older than `now`
// (a negative age is none); nullopt when no date a file system can give is
// that old. Whole seconds and `now`'s nanoseconds, without overflow.
std::optional<os::FileTime> modified_cutoff(std::chrono::seconds age,
                                            std::chrono::system_clock::time_point now);

// The entries of `files` last modified at least `age` before `now`, in list
// order; the others are kept on disk, the way a system's own disk cleanup
// keeps recent temporary files. A file whose time cannot be read is left out
// too: it stays rather than being deleted on a guess. A time in the future
// counts as recent.
FileList older_than(const FileList& files, std::chrono::seconds age,
                    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace kestrune
