#include <cstdio>
#include <exception>

#include "arguments.h"
#include "catalogue.h"
#include "commands.h"
#include "console.h"
#include "open_file_limit.h"
#include "redirection_guard.h"
#include "texts.h"

namespace {

using namespace kestrune::cli;

int run(const Options& options, Output& out) {
    try {
        const std::vector<kestrune::Category> catalogue = kestrune::get_categories();
        switch (options.command) {
            case Command::list:
                return run_list(options, catalogue, out);
            case Command::scan:
                return run_scan(options, catalogue, out);
            case Command::clean:
                return run_clean(options, catalogue, out);
            case Command::usage:
                return run_usage(options, out);
        }
    } catch (const std::exception& error) {
        out.error_line(std::string("kestrune-cli: ") + error.what());
    }
    return exit_nothing_done;
}

// Standard output may have gone away (a closed pipe, with SIGPIPE ignored as
// a service manager does) or filled up; its writes then failed quietly. The
// exit code still tells what was done: only a run that went well otherwise
// ends with the code of its own for output that was lost.
int check_output(int code, kestrune::TextLanguage language) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
    std::fputs(pick(language, "kestrune-cli: 无法写入标准输出, 输出不完整。\n",
                    "kestrune-cli: could not write to standard output; the output is incomplete.\n"),
               stderr);
    return code == exit_done ? exit_output_failed : code;
}

}  // namespace

int main(int argc, char** argv) {
    kestrune::guard_against_redirection();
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
    if (!parsed.options) return check_output(parsed.exit_code, parsed.language);

    ProgressBar bar(is_terminal(Stream::output) && is_terminal(Stream::error));
    Output out(bar);
    const int code = run(*parsed.options, out);
    return check_output(code, parsed.language);
}
