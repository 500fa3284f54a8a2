#pragma once

#include <cstdint>
#include <string>

namespace kestrune::bench {

struct ProgramsSummary {
    std::uint64_t files = 0;
    std::uint64_t folders = 0;
    std::uint64_t caches = 0;  // folders with a Chromium cache's format
};

// Creates, below the new folder `root`, an application-data folder as a
// user's Local one is: `programs` program folders, some a vendor's with a
// product inside, some of them built on Chromium (a profile with its caches,
// one in five of which have the cache's format, beside its Local Storage,
// IndexedDB and settings), the others with settings, logs and data a few
// levels deep. The same `seed` always gives the same tree.
ProgramsSummary generate_programs(const std::string& root, std::uint64_t programs, std::uint64_t seed);

}  // namespace kestrune::bench
