#pragma once

#include <cstdint>
#include <string>

namespace kestrune {

// "0 B" … "1023 B", then "1.00 KB" … "1024.00 KB", "1.00 MB" …, and "GB"
// with no tier above it. Two decimals, rounded from the double's exact value
// with ties to even, the same on every platform.
std::string format_size(std::uint64_t size_bytes);

}  // namespace kestrune
