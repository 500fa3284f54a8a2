#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kestrune::os {

// The contents of the regular file at `path` when it holds at most `limit`
// bytes; nullopt when it is missing, a link, not a regular file, larger or
// unreadable. Settings files of other programs are read this way.
std::optional<std::string> read_small_file(const std::string& path, std::size_t limit);

}  // namespace kestrune::os
