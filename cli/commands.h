#pragma once

#include <vector>

#include "catalogue_types.h"
#include "options.h"
#include "output.h"

namespace kestrune::cli {

// Each returns the exit code.
int run_list(const Options& options, const std::vector<Category>& catalogue, Output& out);
int run_scan(const Options& options, const std::vector<Category>& catalogue, Output& out);
int run_clean(const Options& options, const std::vector<Category>& catalogue, Output& out);
int run_usage(const Options& options, Output& out);

}  // namespace kestrune::cli
