#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kestrune::os {

// The first `count` bytes of the regular file at `path` (fewer when it is
// shorter); nullopt when it is missing, a link, not a regular file or
// unreadable. The formats of other programs' caches are told this way.
std::optional<std::string> read_file_head(const std::string& path, std::size_t count);

}  // namespace kestrune::os
