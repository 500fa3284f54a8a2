#pragma once

#include <ostream>

#include "file_list.h"

namespace kestrune {

// Readable failure messages for comparisons of found files.
inline void PrintTo(const FileEntry& entry, std::ostream* out) {
    *out << "{path: \"" << entry.path << "\", name: \"" << entry.name << "\", size: " << entry.size << "}";
}

}  // namespace kestrune
