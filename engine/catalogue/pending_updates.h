#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "path_join.h"

namespace kestrune {

// Electron programs that update themselves (electron-updater) download the
// next version's installer into a cache folder of their own directly below
// Local (Windows) or ~/.cache (Linux), named for the program with
// `-updater` after it: its folder `pending` holds the installer and
// `update-info.json`, a JSON object naming the installer's file
// (`"fileName"`) and its hash. The updater downloads it again when it finds
// it missing, and clears the folder itself after an update; the cache's
// other files (the installed version's installer, kept for smaller
// downloads) are left.
//
// When the folder `name` at `path`, directly below the searched base, with
// `subfolders`, is such a cache with an update waiting: its `pending`
// folder's name as listed. Told by the name's end, the folder and the
// information file's content, never by the name alone.
std::optional<std::string> pending_update_folder(const std::string& path, std::string_view name,
                                                 const std::vector<std::string>& subfolders,
                                                 PathStyle style = native_path_style);

}  // namespace kestrune
