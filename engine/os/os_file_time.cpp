#include "os_file_time.h"

namespace kestrune::os {

FileTime file_time_of(std::chrono::system_clock::time_point time) {
    // Divided as whole numbers: the clock's own arithmetic would overflow
    // near the ends of its range.
    using period = std::chrono::system_clock::period;
    static_assert(period::num == 1 && 1'000'000'000 % period::den == 0);
    constexpr std::int64_t ticks_per_second = period::den;
    const std::int64_t ticks = time.time_since_epoch().count();
    std::int64_t seconds = ticks / ticks_per_second;
    std::int64_t rest = ticks % ticks_per_second;
    if (rest < 0) {
        rest += ticks_per_second;
        --seconds;
    }
    return FileTime{seconds, static_cast<std::uint32_t>(rest * (1'000'000'000 / ticks_per_second))};
}

FileTime file_time_from_ticks_1601(std::int64_t ticks) {
    // Divided first: the difference of the two epochs in ticks would
    // overflow near the ends of the range.
    constexpr std::int64_t ticks_per_second = 10'000'000;
    constexpr std::int64_t seconds_1601_to_1970 = 11'644'473'600;
    std::int64_t seconds = ticks / ticks_per_second;
    std::int64_t rest = ticks % ticks_per_second;
    if (rest < 0) {
        rest += ticks_per_second;
        --seconds;
    }
    return FileTime{seconds - seconds_1601_to_1970, static_cast<std::uint32_t>(rest * 100)};
}

}  // namespace kestrune::os
