#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "failure_text.h"

namespace kestrune::cli {

enum class Command { list, scan, clean };

// What the command line asked for, checked.
struct Options {
    Command command = Command::list;
    TextLanguage language = TextLanguage::chinese;
    std::vector<std::string> categories;  // keys in the order given; empty: every category
    bool files = false;                   // scan: every file too
    bool json = false;
    bool dry_run = false;
    bool yes = false;
    std::optional<std::chrono::seconds> older_than;
};

// The program's exit codes, for scripts.
enum ExitCode : int {
    exit_done = 0,
    exit_some_failed = 1,
    exit_usage = 2,
    exit_nothing_done = 3,
    exit_interrupted = 130,  // stopped with Ctrl+C, as shells report it
};

}  // namespace kestrune::cli
