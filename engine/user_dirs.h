#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// The value of XDG_DOWNLOAD_DIR in the text of a user-dirs.dirs file, with
// "$HOME" expanded and backslash escapes undone; nullopt when the file does not
// set it. The last assignment wins, as when a shell reads the file.
std::optional<std::string> parse_download_dir(std::string_view user_dirs_text,
                                              const std::optional<std::string>& home);

// Whether `dir` may serve as the download folder: absolute, without ".."
// parts, and neither the home folder itself nor one of its ancestors
// (xdg-user-dirs writes "$HOME" to mean "disabled", and that must never make
// the whole home folder a cleaning target).
bool usable_download_dir(std::string_view dir, std::string_view home);

// The user's download folder: XDG_DOWNLOAD_DIR from `config_dir`/user-dirs.dirs
// when usable, else `home`/Downloads; nullopt without a home folder.
std::optional<std::string> download_dir(const std::optional<std::string>& config_dir,
                                        const std::optional<std::string>& home);

}  // namespace kestrune
