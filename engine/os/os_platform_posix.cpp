#include <sys/statvfs.h>

#include <cstdlib>
#include <cstring>

#include "drive_space.h"
#include "environment.h"
#include "system_queries.h"

namespace kestrune {

EnvLookup process_environment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

std::optional<DriveSpace> query_drive_space(const std::string& path) {
    struct statvfs fs {};
    if (::statvfs(path.c_str(), &fs) != 0) return std::nullopt;
    const std::uint64_t unit = fs.f_frsize;
    // As df reports them: used is what is taken, free what this user may take.
    return DriveSpace{(fs.f_blocks - fs.f_bfree) * unit, fs.f_bavail * unit};
}

std::string system_drive() {
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? home : "/";
}

std::string system_error_text(std::uint32_t code) {
    char buffer[256] = {};
    // The GNU strerror_r returns the text, which may or may not be `buffer`.
    return ::strerror_r(static_cast<int>(code), buffer, sizeof buffer);
}

}  // namespace kestrune
