/*
 * Answers questions about environment variables, disk space and error codes through direct Windows
 * calls, converting between the program's strings and UTF-16 on the way. The functions share no
 * state, and a missing variable or failed disk query comes back as nullopt.
 */
#include <windows.h>

#include <vector>

#include "drive_space.h"
#include "environment.h"
#include "system_queries.h"
#include "os_windows.h"

namespace kestrune {

EnvLookup process_environment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const std::wstring wide_name = os::to_wide(name);
        std::vector<wchar_t> buffer(256);
        for (;;) {
            // An empty value also gives length 0, so a stale ERROR_ENVVAR_NOT_FOUND from an
            // earlier call would make it look unset.
            SetLastError(ERROR_SUCCESS);
            const DWORD length =
                GetEnvironmentVariableW(wide_name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
            if (length == 0) {
                if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
                return std::string();
            }
            // On success the length leaves out the terminator; for a buffer too small it counts
            // it. A 300-character value first gives 301, then 300 in the resized buffer.
            if (length < buffer.size()) return os::from_wide(std::wstring_view(buffer.data(), length));
            buffer.resize(length);
        }
    };
}

std::optional<DriveSpace> query_drive_space(const std::string& path) {
    ULARGE_INTEGER available{}, total{}, total_free{};
    if (!GetDiskFreeSpaceExW(os::to_wide(path).c_str(), &available, &total, &total_free)) return std::nullopt;
    // As Explorer shows them: all free bytes, and the rest of the volume as used.
    return DriveSpace{total.QuadPart - total_free.QuadPart, total_free.QuadPart};
}

std::string system_drive() { return "C:\\"; }

std::string system_error_text(std::uint32_t code) {
    wchar_t buffer[512] = {};
    // In the user's own language, as the system's dialogs speak it.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                  0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    // Trims the message's closing punctuation and line break; with no message found, length is 0
    // and the result empty.
    while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r' ||
                          buffer[length - 1] == L' ' || buffer[length - 1] == L'.'))
        --length;
    return os::from_wide(std::wstring_view(buffer, length));
}

}  // namespace kestrune
