#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrune {

// The system's own text for an error code (errno on POSIX, a Win32 error on
// Windows), without a trailing line break; empty when it has none.
std::string system_error_text(std::uint32_t code);

// The file names of the executables of the processes running now, for
// example "chrome.exe" on Windows or "chrome" on Linux, sorted, each once.
// Empty when the system will not tell.
std::vector<std::string> running_executables();

}  // namespace kestrune
