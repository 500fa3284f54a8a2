#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "path_join.h"

namespace kestrune {

// The value of `key` (such as "XDG_DOWNLOAD_DIR") in the text of a
// user-dirs.dirs file, with "$HOME" expanded and backslash escapes undone;
// nullopt when the file does not set it. The last assignment wins, as when a
// shell reads the file.
std::optional<std::string> parse_user_dir(std::string_view user_dirs_text, std::string_view key,
                                          const std::optional<std::string>& home);

// Whether folder `dir` is `folder` or a folder above it, compared part by
// part (Windows: either separator, letters in any case). A ".." part in `dir`
// makes that impossible to rule out: it counts as holding it.
bool holds_folder(std::string_view dir, std::string_view folder, PathStyle style = PathStyle::posix);

// Whether `dir` may serve as the download folder: absolute, without ".."
// parts, and neither the home folder itself nor one of its ancestors
// (xdg-user-dirs writes "$HOME" to mean "disabled", and that must never make
// the whole home folder a cleaning target).
bool usable_download_dir(std::string_view dir, std::string_view home);

// The user's download folder: XDG_DOWNLOAD_DIR from `config_dir`/user-dirs.dirs
// when usable, else `home`/Downloads; nullopt without a home folder.
std::optional<std::string> download_dir(const std::optional<std::string>& config_dir,
                                        const std::optional<std::string>& home);

// The temporary files' suffixes (.log, .bak, .old) also end the user's own
// files: a temporary folder that is, or holds, the home folder or the
// desktop, documents or download folder is no temporary folder to clean:
// neither as the paths read nor as the folders are on disk (a link to one,
// or a bind mount of one, under the temporary folder's name).

// Linux: TMPDIR (`tmpdir`, already known to be absolute) when it holds none
// of the home folder and the desktop, documents and download folders
// (user-dirs.dirs in `config_dir`), else /tmp as when TMPDIR is not set;
// nullopt when /tmp holds one of them too.
std::optional<std::string> user_temp_dir(const std::optional<std::string>& tmpdir,
                                         const std::optional<std::string>& config_dir,
                                         const std::optional<std::string>& home);

// The cache folder `cache` (XDG_CACHE_HOME, or ~/.cache) as a folder whose
// every file may go: absolute, and holding none of the home folder, the
// desktop, documents and download folders and the settings and data folders
// (`config_dir`, `data_dir`), as the paths read and as the folders are on
// disk; nullopt otherwise.
std::optional<std::string> whole_cache_dir(const std::optional<std::string>& cache,
                                           const std::optional<std::string>& config_dir,
                                           const std::optional<std::string>& data_dir,
                                           const std::optional<std::string>& home);

// Windows: the user's temporary folder `temp`, unless it holds the profile
// folder or its Desktop, Documents or Downloads.
std::optional<std::string> windows_user_temp_dir(std::string temp, const std::optional<std::string>& profile);

}  // namespace kestrune
