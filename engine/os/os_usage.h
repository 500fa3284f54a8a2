#pragma once

#include <string>

namespace kestrune::os {

// The folder a whole-drive count starts from: "C:\" on Windows; on Linux the
// mount point of the file system that holds the home folder.
std::string usage_drive_root();
// How the window names that drive: "C:" on Windows, the mount point on Linux.
std::string usage_drive_name(const std::string& root);

}  // namespace kestrune::os
