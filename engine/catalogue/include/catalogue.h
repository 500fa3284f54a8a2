#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_types.h"
#include "environment.h"

namespace kestrune {

// The catalogue for Windows: system folders on drive C:, the user temp folder
// ("%TEMP%" expanded), folders below APPDATA, LOCALAPPDATA and USERPROFILE,
// and those of Steam's install folder `steam_folder` (nullopt: Steam's
// default, C:\Program Files (x86)\Steam) and of each library its
// steamapps\libraryfolders.vdf names, those on drive C:. A folder whose base
// value is not set is left out; its subcategory stays.
std::vector<Category> windows_catalogue(const EnvLookup& env,
                                        const std::optional<std::string>& steam_folder = std::nullopt);

// The catalogue for Linux: the same eight categories over the system temp and
// package-cache folders and the user's XDG cache, config, data and download
// folders. The system's crash dumps are only an administrator's (root's).
std::vector<Category> linux_catalogue(const EnvLookup& env, bool administrator = false);

// The catalogue of the platform this program was built for, from the
// environment as it is now.
std::vector<Category> get_categories();

// The keys of the categories in card order, the same on every platform, for
// example "windows_temp" and "recycle_bin".
const std::vector<std::string_view>& category_keys();

// A category's name in English, for the window and kestrune-cli when they
// speak it ("Browser caches"); empty for a key of no category. The Chinese
// name is the catalogue's own.
std::string_view category_english_name(std::string_view key);

}  // namespace kestrune
