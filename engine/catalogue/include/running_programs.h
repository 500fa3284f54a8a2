#pragma once

#include <string>
#include <vector>

#include "catalogue_types.h"
#include "system_queries.h"  // running_executables

namespace kestrune {

// The names of those `programs` that have one of their executables among
// `running` (compared without regard to ASCII letter case), in the order of
// `programs`, each name once.
std::vector<std::string> running_program_names(const std::vector<Program>& programs,
                                               const std::vector<std::string>& running);

}  // namespace kestrune
