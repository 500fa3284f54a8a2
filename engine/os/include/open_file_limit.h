#pragma once

#include <cstdint>

namespace kestrune {

// Raises this process's soft limit of open files to its hard limit, as
// programs that walk folder trees commonly do: many desktops start programs
// with a soft limit of 1024. The engine does not rely on it (a walk or a
// clean that runs short of descriptors closes some and goes on); it only
// saves reopening folders. Nothing happens where there is no such limit.
void raise_open_file_limit();

// This process's soft limit of open files now; the largest number where
// there is no such limit (Windows). A walk's threads each hold a few folders
// open at once, so walks start fewer threads when the limit is low.
std::uint64_t open_file_limit();

}  // namespace kestrune
