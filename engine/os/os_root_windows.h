#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "file_list.h"
#include "os_windows.h"

// The Windows side of os_root.h.
namespace kestrune::os {

// Opens the folder at `path` from the top of its volume ("\\?\C:\"), one
// name at a time inside the one before, following only the links os_root.h
// allows; the folder is opened with `access`. A fixed folder of the system
// (C:\$Recycle.Bin, C:\Windows\Temp, the error reports' folders, the
// upgrade's leftovers at the top of C:) is refused
// with ERROR_ACCESS_DENIED unless the system owns it. An invalid handle
// when that fails, with GetLastError() set: error_reparse_point_encountered
// for a link refused.
Handle open_folder_from_top(const std::string& path, ACCESS_MASK access);

// Which folder the open `handle` is: volume serial number and file ID.
std::optional<FolderIdentity> identity_of(HANDLE handle);

enum class Owner { user, system, other };

// Who owns the open `handle` (opened with READ_CONTROL): the user running
// the program, the system (SYSTEM, Administrators, TrustedInstaller), or
// anyone else.
Owner owner_of(HANDLE handle);

// Whether the system's redirection guard is on for this process.
bool redirection_guard_on();

}  // namespace kestrune::os
