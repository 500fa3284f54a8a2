#include <windows.h>

#include <vector>

#include "drive_space.h"
#include "environment.h"
#include "os_windows.h"

namespace kestrune {

EnvLookup process_environment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const std::wstring wide_name = os::to_wide(name);
        std::vector<wchar_t> buffer(256);
        for (;;) {
            SetLastError(ERROR_SUCCESS);
            const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), buffer.data(),
                                                         static_cast<DWORD>(buffer.size()));
            if (length == 0) {
                if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
                return std::string();
            }
            if (length < buffer.size()) return os::from_wide(std::wstring_view(buffer.data(), length));
            buffer.resize(length);
        }
    };
}

std::optional<DriveSpace> query_drive_space(const std::string& path) {
    ULARGE_INTEGER available{}, total{}, total_free{};
    if (!GetDiskFreeSpaceExW(os::to_wide(path).c_str(), &available, &total, &total_free))
        return std::nullopt;
    // As Explorer shows them: all free bytes, and the rest of the volume as used.
    return DriveSpace{total.QuadPart - total_free.QuadPart, total_free.QuadPart};
}

std::string system_drive() { return "C:\\"; }

}  // namespace kestrune
