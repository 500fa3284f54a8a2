// windows.h first: shellapi.h builds on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <atomic>
#include <memory>

#include "console.h"
#include "native_text.h"

namespace kestrune::cli {
namespace {

std::stop_source interrupt_source;
std::atomic<bool> exit_on_interrupt{false};

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI on_console_event(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    // FALSE: the default handler ends the process.
    if (exit_on_interrupt.load() || interrupt_source.stop_requested()) return FALSE;
    interrupt_source.request_stop();
    return TRUE;
}

DWORD handle_of(Stream stream) {
    switch (stream) {
        case Stream::input:
            return STD_INPUT_HANDLE;
        case Stream::output:
            return STD_OUTPUT_HANDLE;
        case Stream::error:
            return STD_ERROR_HANDLE;
    }
    return STD_ERROR_HANDLE;
}

}  // namespace

bool is_terminal(Stream stream) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(handle_of(stream)), &mode) != 0;
}

void prepare_console() {
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The progress bar redraws its line with escape sequences.
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(error, &mode))
        SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING | ENABLE_PROCESSED_OUTPUT);
}

std::vector<std::string> command_line_arguments(int argc, char** argv) {
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&LocalFree)> wide(CommandLineToArgvW(GetCommandLineW(), &count),
                                                       &LocalFree);
    if (!wide) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(wtf8_from_utf16(std::wstring_view(wide.get()[i])));
    return args;
}

void install_interrupt_handler() { SetConsoleCtrlHandler(on_console_event, TRUE); }

std::stop_token interrupt_token() { return interrupt_source.get_token(); }

void set_exit_on_interrupt(bool exit_now) { exit_on_interrupt.store(exit_now); }

void interrupt_self() { on_console_event(CTRL_C_EVENT); }

}  // namespace kestrune::cli
