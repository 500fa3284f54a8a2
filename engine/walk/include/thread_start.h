#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// How the walks and the sorts start their threads, and how many processors
// they may count on.
namespace kestrune {

// ---- how many processors this process may use ---------------------------------

// The cores a cgroup's CPU limit amounts to, from the text of its files:
// cgroup v2's `cpu.max` ("max 100000": no limit; "200000 100000": two
// cores), or cgroup v1's `cpu.cfs_quota_us` ("-1": no limit) and
// `cpu.cfs_period_us`. A share of a core counts as a whole one. Nothing when
// the text sets no limit or cannot be read.
std::optional<unsigned> cores_from_cpu_max(std::string_view cpu_max);
std::optional<unsigned> cores_from_cfs_quota(std::string_view quota_us, std::string_view period_us);

// Reads a whole small file; nothing when it cannot be read.
using ReadTextFile = std::function<std::optional<std::string>(const std::string& path)>;

// The tightest CPU limit of the cgroups this process is in (and their
// parents), given the text of its /proc/self/cgroup: files are read through
// `read` below `cgroup_root` (/sys/fs/cgroup). Nothing when none sets a
// limit.
std::optional<unsigned> cgroup_core_limit(std::string_view proc_self_cgroup, const std::string& cgroup_root,
                                          const ReadTextFile& read);

// The processors this process may run on now: its affinity (Linux:
// sched_getaffinity; Windows: the process's affinity mask, or every active
// processor of every group where the process spans them), bounded by its
// cgroup's CPU limit on Linux. At least 1.
unsigned usable_cores();

// ---- starting threads ---------------------------------------------------------

// How a thread is started; the default makes a std::thread. Tests pass one
// that fails, as the system does when it runs out of threads or memory.
using ThreadMaker = std::thread (*)(std::function<void()> body);
std::thread make_thread(std::function<void()> body);

// The helper threads of one walk or sort. Threads are started from any
// thread and joined together: by join(), or at destruction.
class HelperThreads {
public:
    // With `lower_priority`, each thread runs below the normal priority, so
    // that a walk on every core leaves the window's thread the processor
    // whenever it has something to do.
    explicit HelperThreads(bool lower_priority = false, ThreadMaker make = make_thread)
        : priority_(lower_priority ? lower_priority_than_this_thread() : no_change), make_(make) {}
    ~HelperThreads() { join(); }
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;

    // Starts `body` on a thread of its own. False when no thread could be
    // had: `body` has not run, and the caller does its work some other way.
    bool start(std::function<void()> body);
    // Runs `body` on a thread of its own, or here and now when no thread can
    // be had.
    void run(std::function<void()> body);

    // Threads started so far (joined ones too).
    std::size_t started() const;
    // Waits for every thread started, also those started meanwhile. Called
    // by one thread at a time.
    void join();

private:
    bool start_keeping(std::function<void()>& body);

    static constexpr int no_change = -1000;
    // The priority the threads take (Linux: a nice value), one step below
    // that of the thread that made this: a helper that starts helpers passes
    // on its own priority, not one lower again.
    static int lower_priority_than_this_thread();
    const int priority_;
    const ThreadMaker make_;
    mutable std::mutex mutex_;
    std::vector<std::thread> threads_;  // guarded by the mutex
};

}  // namespace kestrune
