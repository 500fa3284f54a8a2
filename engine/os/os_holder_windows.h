#pragma once

#include <windows.h>

#include <string>

namespace kestrune::os {

// The programs other than this one that have the open file `file` open, by
// the file names of their executables ("chrome.exe, WINWORD.EXE"), each once;
// empty when the system cannot tell. Asked through the handle alone: the
// file's path is never looked up again, so a folder renamed or replaced by a
// link since cannot steer the question anywhere else.
std::string programs_holding(HANDLE file);

}  // namespace kestrune::os
