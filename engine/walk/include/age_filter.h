#pragma once

#include <chrono>

#include "file_list.h"

namespace kestrune {

// The entries of `files` last modified at least `age` before `now`, in list
// order; the others are kept on disk, the way a system's own disk cleanup
// keeps recent temporary files. A file whose time cannot be read is left out
// too: it stays rather than being deleted on a guess. A time in the future
// counts as recent.
FileList older_than(const FileList& files, std::chrono::seconds age,
                    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace kestrune
