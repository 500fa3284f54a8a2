#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrune::cli {

// One line on stderr, redrawn in place: a bar, the percentage and a text. A
// disabled bar draws nothing (output redirected). Redraws at most ten times a
// second; clear() removes the line before other output goes to the terminal.
class ProgressBar {
public:
    explicit ProgressBar(bool enabled);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    bool enabled() const { return enabled_; }
    // `percent` from 0 to 100; `force` draws even when the last draw was just now.
    void show(int percent, std::string_view text, bool force = false);
    void clear();
    // Per second since the bar was made, for rates.
    double per_second(std::uint64_t count) const;

private:
    using Clock = std::chrono::steady_clock;
    bool enabled_;
    bool visible_ = false;
    Clock::time_point start_;
    Clock::time_point last_draw_;
};

}  // namespace kestrune::cli
