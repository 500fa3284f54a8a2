#pragma once

#include <chrono>

#include "scan_types.h"

namespace kestrune::cli {

// The files of `result` last modified at least `age` before `now`
// (older_than, age_filter.h), with each subcategory's files counted again,
// so that every row still tells its subcategory.
CategoryResult older_files(const CategoryResult& result, std::chrono::seconds age,
                           std::chrono::system_clock::time_point now);

}  // namespace kestrune::cli
