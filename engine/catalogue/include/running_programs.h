#pragma once

#include <string>
#include <vector>

#include "catalogue_types.h"

namespace kestrune {

// The file names of the executables of the processes running now, for
// example "chrome.exe" on Windows or "chrome" on Linux, sorted, each once.
// Empty when the system will not tell.
std::vector<std::string> running_executables();

// The names of those `programs` that have one of their executables among
// `running` (compared without regard to ASCII letter case), in the order of
// `programs`, each name once.
std::vector<std::string> running_program_names(const std::vector<Program>& programs,
                                               const std::vector<std::string>& running);

}  // namespace kestrune
