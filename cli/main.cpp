#include <cstdio>
#include <exception>

#include "arguments.h"
#include "catalogue.h"
#include "commands.h"
#include "console.h"
#include "open_file_limit.h"

int main(int argc, char** argv) {
    using namespace kestrune::cli;
    kestrune::raise_open_file_limit();
    // Before any thread starts: every later thread inherits the blocked signals.
    install_interrupt_handler();
    prepare_console();
    // Into a file or a pipe, a list of a million lines goes out in large
    // writes; a terminal keeps its own buffering. Set before anything is
    // written, as the buffer must be.
    static char buffer[1 << 16];
    if (!is_terminal(Stream::output)) std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const ParsedArguments parsed = parse_arguments(command_line_arguments(argc, argv));
    std::fputs(parsed.out.c_str(), stdout);
    std::fputs(parsed.err.c_str(), stderr);
    if (!parsed.options) return parsed.exit_code;
    const Options& options = *parsed.options;

    ProgressBar bar(is_terminal(Stream::output) && is_terminal(Stream::error));
    Output out(bar);
    int code = exit_done;
    try {
        const std::vector<kestrune::Category> catalogue = kestrune::get_categories();
        switch (options.command) {
            case Command::list:
                code = run_list(options, catalogue, out);
                break;
            case Command::scan:
                code = run_scan(options, catalogue, out);
                break;
            case Command::clean:
                code = run_clean(options, catalogue, out);
                break;
        }
    } catch (const std::exception& error) {
        out.error_line(std::string("kestrune-cli: ") + error.what());
        code = exit_nothing_done;
    }
    if (std::fflush(stdout) != 0 && code == exit_done) code = exit_nothing_done;
    return code;
}
