#pragma once

#include <compare>
#include <cstdint>

namespace kestrune::os {

// A file's time as the file system keeps it: whole seconds since 1970-01-01
// UTC and the nanoseconds past them. A file system can hold any date, far
// beyond what the clock's 64-bit nanoseconds reach (the year 2262): kept
// this way, no date is ever wrapped round into the past.
struct FileTime {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;  // below 1,000,000,000
    friend auto operator<=>(const FileTime&, const FileTime&) = default;
};

}  // namespace kestrune::os
