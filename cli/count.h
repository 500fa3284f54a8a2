#pragma once

#include <cstdint>

namespace kestrune::cli {

// A number of files and their bytes.
struct Count {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;

    void add(const Count& other) {
        files += other.files;
        bytes += other.bytes;
    }
    friend bool operator==(const Count&, const Count&) = default;
};

}  // namespace kestrune::cli
