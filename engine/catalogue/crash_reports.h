#pragma once

#include <string>
#include <vector>

#include "path_join.h"

namespace kestrune {

// Programs built on Chromium (browsers, Electron and CEF apps) keep the crash
// reports their crash handler writes in a database folder of their own,
// whatever they name it (`Crashpad`, `Crash Reports`). It is told by its
// layout: a file `settings.dat` that begins with the database's settings
// magic ('CPds' as a little-endian 32-bit number) and version 1, beside at
// least one of the report folders `reports` (Windows), `new`, `pending` and
// `completed` (Linux and macOS). The report folders and their `attachments`
// hold the dumps, each report's files together; `settings.dat` (the
// program's client number and upload choice) and the list of reports
// (`metadata` on Windows, which the handler brings into step with the
// files it finds) are left.
//
// The report folders among `subfolders` (the folder's, in their order) when
// the folder at `path` is such a database and `settings_file` tells that it
// holds a file `settings.dat`; none otherwise.
std::vector<std::string> crash_report_folders(const std::string& path,
                                              const std::vector<std::string>& subfolders, bool settings_file,
                                              PathStyle style = native_path_style);

}  // namespace kestrune
