#pragma once

#include <chrono>

#include "file_list.h"
#include "os_file_time.h"

namespace kestrune {

// The entries of `files` last modified at least `age` before `now`, in list
// order; the others are kept on disk, the way a system's own disk cleanup
// keeps recent temporary files. A file whose time cannot be read is left out
// too: it stays rather than being deleted on a guess. A time in the future
// counts as recent.
FileList older_than(const FileList& files, std::chrono::seconds age,
                    os::FileTime now = std::chrono::system_clock::now());

}  // namespace kestrune
