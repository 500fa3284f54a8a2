#include "duration.h"

#include <cstdint>
#include <limits>

namespace kestrune::cli {

std::optional<std::chrono::seconds> parse_duration(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    std::int64_t unit = 0;
    switch (text.back()) {
        case 's':
            unit = 1;
            break;
        case 'm':
            unit = 60;
            break;
        case 'h':
            unit = 60 * 60;
            break;
        case 'd':
            unit = 24 * 60 * 60;
            break;
        default:
            return std::nullopt;
    }
    constexpr std::int64_t limit = longest_age.count();
    std::int64_t count = 0;
    for (const char c : text.substr(0, text.size() - 1)) {
        if (c < '0' || c > '9') return std::nullopt;
        count = count * 10 + (c - '0');
        if (count * unit > limit) return std::nullopt;
    }
    return std::chrono::seconds(count * unit);
}

}  // namespace kestrune::cli
