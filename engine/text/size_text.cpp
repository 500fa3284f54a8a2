#include "size_text.h"

#include <array>
#include <charconv>

namespace kestrune {
namespace {

// std::to_chars rounds from the exact binary value, ties to even, unlike some
// C runtimes' printf (MinGW's among them).
std::string two_decimals(double value, const char* unit) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    std::string text(buffer.data(), result.ptr);
    text += ' ';
    text += unit;
    return text;
}

}  // namespace

std::string format_size(std::uint64_t size_bytes) {
    constexpr std::uint64_t kib = 1024;
    if (size_bytes < kib) return std::to_string(size_bytes) + " B";
    const auto value = static_cast<double>(size_bytes);
    if (size_bytes < kib * kib) return two_decimals(value / 1024.0, "KB");
    if (size_bytes < kib * kib * kib) return two_decimals(value / 1048576.0, "MB");
    return two_decimals(value / 1073741824.0, "GB");
}

}  // namespace kestrune
