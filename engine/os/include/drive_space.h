#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kestrune {

struct DriveSpace {
    std::uint64_t used = 0;
    std::uint64_t free = 0;
};

// Used and free bytes of the file system that holds `path`, as the operating
// system reports them; nullopt when it cannot tell.
std::optional<DriveSpace> query_drive_space(const std::string& path);

// The drive the program reports on: "C:\" on Windows; on Linux the file system
// of the home folder, where the user's caches, downloads and trash live.
std::string system_drive();

// Asks for the system drive's figures; replaced in tests.
using DriveQuery = std::function<std::optional<DriveSpace>()>;
DriveQuery system_drive_query();

}  // namespace kestrune
