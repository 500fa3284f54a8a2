#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include "os_thread_time.h"

namespace kestrune::os {
namespace {

// The thread's scheduler statistics, kept open: one read per reading.
class SchedulerStats {
public:
    SchedulerStats() : fd_(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~SchedulerStats() {
        if (fd_ >= 0) ::close(fd_);
    }
    SchedulerStats(const SchedulerStats&) = delete;
    SchedulerStats& operator=(const SchedulerStats&) = delete;

    // "running-ns queued-ns times-scheduled"
    bool read(ThreadTime& out) const {
        if (fd_ < 0) return false;
        char text[96];
        const ssize_t got = ::pread(fd_, text, sizeof text - 1, 0);
        if (got <= 0) return false;
        text[got] = '\0';
        unsigned long long running = 0, queued = 0, scheduled = 0;
        if (std::sscanf(text, "%llu %llu %llu", &running, &queued, &scheduled) != 3) return false;
        out = ThreadTime{std::chrono::nanoseconds(running), std::chrono::nanoseconds(queued), scheduled};
        return true;
    }

private:
    int fd_;
};

}  // namespace

ThreadTime this_thread_time() {
    static thread_local const SchedulerStats stats;
    ThreadTime time;
    if (stats.read(time)) return time;
    // Without scheduler statistics: the time run, and the voluntary switches,
    // which tell a sleep from a wait for a processor.
    rusage usage{};
    if (::getrusage(RUSAGE_THREAD, &usage) != 0) return {};
    const auto micros = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    return ThreadTime{micros(usage.ru_utime) + micros(usage.ru_stime), std::chrono::nanoseconds(0),
                      static_cast<std::uint64_t>(usage.ru_nvcsw)};
}

}  // namespace kestrune::os
