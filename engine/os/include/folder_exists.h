#pragma once

#include <string>

namespace kestrune {

// Whether a folder, or a link to one, is at `path` (native text).
bool folder_exists(const std::string& path);

}  // namespace kestrune
