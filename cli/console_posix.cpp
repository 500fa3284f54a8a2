#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "console.h"

namespace kestrune::cli {
namespace {

std::stop_source interrupt_source;
std::atomic<bool> exit_on_interrupt{false};

sigset_t interrupt_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

bool is_terminal(Stream stream) {
    switch (stream) {
        case Stream::input:
            return ::isatty(STDIN_FILENO) == 1;
        case Stream::output:
            return ::isatty(STDOUT_FILENO) == 1;
        case Stream::error:
            return ::isatty(STDERR_FILENO) == 1;
    }
    return false;
}

void prepare_console() {}

std::vector<std::string> command_line_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void install_interrupt_handler() {
    // Blocked in every thread and taken by one that only waits for them: a
    // stop can then be requested outside a signal handler, where it may lock.
    const sigset_t set = interrupt_signals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0) continue;
            if (exit_on_interrupt.load() || interrupt_source.stop_requested()) {
                static const char line_break = '\n';
                [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, &line_break, 1);
                ::_exit(130);
            }
            interrupt_source.request_stop();
        }
    }).detach();
}

std::stop_token interrupt_token() { return interrupt_source.get_token(); }

void set_exit_on_interrupt(bool exit_now) { exit_on_interrupt.store(exit_now); }

void interrupt_self() {
    ::kill(::getpid(), SIGINT);
    while (!interrupt_source.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace kestrune::cli
