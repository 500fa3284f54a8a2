#pragma once

namespace kestrune {

// Raises this process's soft limit of open files to its hard limit, as
// programs that walk folder trees commonly do: many desktops start programs
// with a soft limit of 1024. The engine does not rely on it (a walk or a
// clean that runs short of descriptors closes some and goes on); it only
// saves reopening folders. Nothing happens where there is no such limit.
void raise_open_file_limit();

}  // namespace kestrune
