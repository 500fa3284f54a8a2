#include "progress_bar.h"

#include <algorithm>
#include <cstdio>

namespace kestrune::cli {

ProgressBar::ProgressBar(bool enabled) : enabled_(enabled), start_(Clock::now()) {}

ProgressBar::~ProgressBar() { clear(); }

void ProgressBar::show(int percent, std::string_view text, bool force) {
    if (!enabled_) return;
    const Clock::time_point now = Clock::now();
    if (visible_ && !force && now - last_draw_ < std::chrono::milliseconds(100)) return;
    last_draw_ = now;
    constexpr int width = 24;
    percent = std::clamp(percent, 0, 100);
    const int filled = percent * width / 100;
    std::string line = "\r\x1b[K[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(width - filled), '.');
    line += "] " + std::to_string(percent) + "% ";
    line += text;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    visible_ = true;
}

void ProgressBar::clear() {
    if (!visible_) return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    visible_ = false;
}

double ProgressBar::per_second(std::uint64_t count) const {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    return seconds > 0 ? static_cast<double>(count) / seconds : 0.0;
}

}  // namespace kestrune::cli
