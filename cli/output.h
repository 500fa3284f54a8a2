#pragma once

#include <cstdio>
#include <string_view>

#include "progress_bar.h"

namespace kestrune::cli {

// Standard output and error, with the progress bar taken off the terminal
// before anything else is written there.
class Output {
public:
    explicit Output(ProgressBar& bar) : bar_(bar) {}

    ProgressBar& bar() { return bar_; }

    void write(std::string_view text) {
        bar_.clear();
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    void line(std::string_view text) {
        write(text);
        std::fputc('\n', stdout);
    }
    void error_line(std::string_view text) {
        bar_.clear();
        std::fflush(stdout);
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }

private:
    ProgressBar& bar_;
};

}  // namespace kestrune::cli
