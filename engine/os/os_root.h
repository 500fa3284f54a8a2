#pragma once

#include <optional>
#include <string>
#include <vector>

// How the roots of a scan are reached, implemented once per platform
// (os_root_linux.cpp, os_root_windows.cpp).
//
// A root is opened from the top of its volume ("/", or "\\?\C:\"), one
// name at a time inside the folder before, refusing links, junctions and
// other reparse points on the way. One kind of link is followed, so that a
// cache moved to another disk is still found: one owned by the user running
// the program or by the system, leading to a folder that user owns (or, for
// a link of the system's own, one the system owns), which is neither one of
// the private folders below nor inside one. A link on the way to a private
// folder itself, as its path names it (a home folder reached through
// /home -> /var/home), counts as the way to it and is exempt from the last
// rule. On Windows links are followed only while the system's redirection
// guard is on for this process, so that a junction made by a standard user
// is never followed by an elevated clean.
namespace kestrune::os {

// The user's private folders: the home folder and its Desktop, Documents and
// Downloads. Read from the environment (HOME; USERPROFILE on Windows) when
// first needed; `folders` puts others in their place (nullopt: the
// environment's again).
void set_private_folders(std::optional<std::vector<std::string>> folders);
std::vector<std::string> private_folders();
// The same as the environment names them, once per platform.
std::vector<std::string> private_folders_from_environment();

// Whether the folder at `dir` is the folder at `folder` or holds it, as the
// file system has them: links resolved, a bind mount seen as the folder it
// shows. False when either cannot be opened.
bool real_folder_holds(const std::string& dir, const std::string& folder);

}  // namespace kestrune::os
