#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "path_join.h"

namespace kestrune {

// The folders of the libraries named in the text of Steam's
// steamapps/libraryfolders.vdf, in the order written, their escapes undone:
// each numbered entry's "path" (and, in the file's older form, a numbered
// key's own value). Text that ends early gives what was read before.
std::vector<std::string> vdf_library_paths(std::string_view text);

// The most of libraryfolders.vdf that is read: a few hundred bytes per
// library and per game.
inline constexpr std::size_t library_list_limit = 1 << 20;

// Steam's install folder `install` and then the other libraries its
// libraryfolders.vdf names (read through the folders it is listed in, never
// through a link, nor when larger than library_list_limit), each that `keep`
// takes, and each once: a library written another way (other letter case or
// separators on Windows, a separator at its end) is the same library.
std::vector<std::string> steam_libraries(const std::string& install, PathStyle style,
                                         const std::function<bool(const std::string&)>& keep);

}  // namespace kestrune
