#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "failure_text.h"

namespace kestrune::cli {

enum class Command { list, scan, clean, usage };

// What the command line asked for, checked.
struct Options {
    Command command = Command::list;
    TextLanguage language = TextLanguage::chinese;
    // Keys in the order given; empty: every category (a clean spares those
    // holding the user's own files).
    std::vector<std::string> categories;
    bool files = false;  // scan: every file too
    bool json = false;
    bool dry_run = false;
    bool yes = false;
    bool verbose = false;  // clean: every failed file under its reason
    std::optional<std::chrono::seconds> older_than;
    // usage: the folder to count (empty: the system drive) and how many of
    // the largest folders, files and types to show.
    std::string folder;
    std::size_t top = 20;
};

// The program's exit codes, for scripts.
enum ExitCode : int {
    exit_done = 0,
    exit_some_failed = 1,
    exit_usage = 2,
    exit_nothing_done = 3,
    // Everything else went well, but the output could not be written whole
    // (standard output closed or full). A clean still runs to its end: what
    // it deleted is gone whether or not the report reaches anyone.
    exit_output_failed = 4,
    exit_interrupted = 130,  // stopped with Ctrl+C, as shells report it
};

}  // namespace kestrune::cli
