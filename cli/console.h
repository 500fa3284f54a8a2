#pragma once

#include <stop_token>
#include <string>
#include <vector>

// What the program needs of its console and process, implemented once per
// platform (console_posix.cpp, console_windows.cpp).
namespace kestrune::cli {

enum class Stream { input, output, error };

// Whether the stream is a terminal (a console window on Windows) rather than
// a file, a pipe or nothing.
bool is_terminal(Stream stream);

// UTF-8 out on every console, and standard output byte for byte (no line-end
// translation), so that scripts read the same on both platforms.
void prepare_console();

// The arguments after the program name, as UTF-8 (on Windows read from the
// wide command line, so any name the shell passes arrives whole).
std::vector<std::string> command_line_arguments(int argc, char** argv);

// Ctrl+C (SIGINT or SIGTERM on POSIX, a console Ctrl+C or Ctrl+Break on
// Windows) requests a stop on the token instead of ending the process, so a
// scan or clean stops before its next folder or file and reports what it did.
// A second one ends the process at once, as does one while exit_on_interrupt
// is set (while waiting for an answer). Call before any thread starts.
void install_interrupt_handler();
std::stop_token interrupt_token();
void set_exit_on_interrupt(bool exit_now);

// Delivers an interrupt to this process the way Ctrl+C does, and returns once
// the stop has been requested. Tests use it to stop a run at a known file.
void interrupt_self();

}  // namespace kestrune::cli
