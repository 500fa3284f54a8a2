/*
 * Measures whole child processes from spawn to exit, and turns figures into medians and resident
 * bytes. A run passes through spawn, optional draining of its output, then the wait, and only a
 * zero exit yields a result. Nothing is shared between calls, and process details come from /proc,
 * so this is Linux code.
 */
#include "measure.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace kestrune::bench {

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // Sorted 1, 2, 3, 10 gives (2 + 3) / 2 = 2.5; an odd count takes the middle value.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::size_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    statm >> total >> resident;
    // statm counts pages, hence the scaling to bytes.
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::string self_path() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

ChildRun run_child(const std::vector<std::string>& args, bool capture) {
    std::vector<char*> argv;
    // These pointers borrow from `args`, which must stay unchanged until the spawn returns.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int out_pipe[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (capture) {
        if (::pipe(out_pipe) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
        posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
    std::string out;
    // The parent's write end must close first, or read would never see end of file. Draining
    // before the wait keeps a child from blocking on a full pipe.
    if (capture) {
        ::close(out_pipe[1]);
        char buffer[65536];
        for (ssize_t got; (got = ::read(out_pipe[0], buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(got));
        ::close(out_pipe[0]);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double elapsed = seconds_since(start);
    // Death by a signal counts as failure too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " " + (args.size() > 1 ? args[1] : "") + " failed");
    return {elapsed, out};
}

}  // namespace kestrune::bench
