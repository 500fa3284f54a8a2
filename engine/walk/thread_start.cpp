#include "thread_start.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace kestrune {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A whole number of the text alone, nothing else in it.
std::optional<std::int64_t> whole_number(std::string_view text) {
    text = trimmed(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// `quota` of every `period` microseconds, as whole cores (a share counts as one).
std::optional<unsigned> cores_of(std::int64_t quota, std::int64_t period) {
    if (quota <= 0 || period <= 0) return std::nullopt;
    const std::int64_t cores = (quota + period - 1) / period;
    return static_cast<unsigned>(std::clamp<std::int64_t>(cores, 1, std::numeric_limits<unsigned>::max()));
}

// The folder and each of its parents up to `root`, deepest first.
std::vector<std::string> folders_up_to(const std::string& root, std::string_view path) {
    std::vector<std::string> folders;
    std::string relative(trimmed(path));
    for (;;) {
        while (!relative.empty() && relative.back() == '/') relative.pop_back();
        folders.push_back(relative.empty() ? root : root + (relative.front() == '/' ? "" : "/") + relative);
        if (relative.empty()) return folders;
        const std::size_t slash = relative.rfind('/');
        relative.resize(slash == std::string::npos ? 0 : slash);
    }
}

void keep_tightest(std::optional<unsigned>& tightest, std::optional<unsigned> limit) {
    if (limit && (!tightest || *limit < *tightest)) tightest = limit;
}

#ifndef _WIN32
std::optional<std::string> read_text_file(const std::string& path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return std::move(text).str();
}

unsigned affinity_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
    // More processors than a cpu_set_t holds: a larger set.
    for (int count = 2 * CPU_SETSIZE; count <= 64 * CPU_SETSIZE; count *= 2) {
        cpu_set_t* large = CPU_ALLOC(static_cast<std::size_t>(count));
        if (large == nullptr) break;
        const std::size_t size = CPU_ALLOC_SIZE(static_cast<std::size_t>(count));
        CPU_ZERO_S(size, large);
        const bool read = ::sched_getaffinity(0, size, large) == 0;
        const int cores = read ? CPU_COUNT_S(size, large) : 0;
        CPU_FREE(large);
        if (read) return static_cast<unsigned>(cores);
        if (errno != EINVAL) break;
    }
    return std::max(std::thread::hardware_concurrency(), 1u);
}
#else
unsigned affinity_cores() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return std::max(std::thread::hardware_concurrency(), 1u);
    // A process that spans several processor groups (Windows 11 lets it) is
    // shown the mask of one group, the whole group's.
    if (GetActiveProcessorGroupCount() > 1 && process == system) {
        const DWORD all = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
        if (all > 0) return static_cast<unsigned>(all);
    }
    unsigned cores = 0;
    for (DWORD_PTR mask = process; mask != 0; mask &= mask - 1) ++cores;
    return cores;
}
#endif

}  // namespace

std::optional<unsigned> cores_from_cpu_max(std::string_view cpu_max) {
    cpu_max = trimmed(cpu_max);
    const std::size_t space = cpu_max.find(' ');
    const std::string_view quota = cpu_max.substr(0, space);
    // "max" alone, or with a period: no limit.
    if (quota == "max") return std::nullopt;
    const std::optional<std::int64_t> q = whole_number(quota);
    // Without a period the kernel's default, 100000 µs.
    const std::optional<std::int64_t> p = space == std::string_view::npos
                                              ? std::optional<std::int64_t>(100000)
                                              : whole_number(cpu_max.substr(space));
    if (!q || !p) return std::nullopt;
    return cores_of(*q, *p);
}

std::optional<unsigned> cores_from_cfs_quota(std::string_view quota_us, std::string_view period_us) {
    const std::optional<std::int64_t> quota = whole_number(quota_us);
    const std::optional<std::int64_t> period = whole_number(period_us);
    if (!quota || !period) return std::nullopt;
    return cores_of(*quota, *period);  // -1: no limit
}

std::optional<unsigned> cgroup_core_limit(std::string_view proc_self_cgroup, const std::string& cgroup_root,
                                          const ReadTextFile& read) {
    std::optional<unsigned> tightest;
    while (!proc_self_cgroup.empty()) {
        const std::size_t end = proc_self_cgroup.find('\n');
        const std::string_view line = proc_self_cgroup.substr(0, end);
        proc_self_cgroup.remove_prefix(end == std::string_view::npos ? proc_self_cgroup.size() : end + 1);
        // "hierarchy-id:controllers:path"; v2's line is "0::path".
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) continue;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string_view path = line.substr(second + 1);
        if (controllers.empty()) {
            for (const std::string& folder : folders_up_to(cgroup_root, path))
                if (const std::optional<std::string> text = read(folder + "/cpu.max"))
                    keep_tightest(tightest, cores_from_cpu_max(*text));
            continue;
        }
        bool has_cpu = false;
        for (std::string_view rest = controllers; !rest.empty();) {
            const std::size_t comma = rest.find(',');
            has_cpu = has_cpu || rest.substr(0, comma) == "cpu";
            rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
        }
        if (!has_cpu) continue;
        // v1 mounts the controller under its own name ("cpu,cpuacct"), often
        // also under "cpu".
        for (const std::string& mount :
             {cgroup_root + "/" + std::string(controllers), cgroup_root + "/cpu"}) {
            for (const std::string& folder : folders_up_to(mount, path)) {
                const std::optional<std::string> quota = read(folder + "/cpu.cfs_quota_us");
                const std::optional<std::string> period = read(folder + "/cpu.cfs_period_us");
                if (quota && period) keep_tightest(tightest, cores_from_cfs_quota(*quota, *period));
            }
        }
    }
    return tightest;
}

unsigned usable_cores() {
    unsigned cores = std::max(affinity_cores(), 1u);
#ifndef _WIN32
    // A few files, read once: a cgroup's limit is set when the program
    // starts, and every walk asks (the affinity, one system call, is read
    // each time).
    static const std::optional<unsigned> limit = [] {
        const std::optional<std::string> groups = read_text_file("/proc/self/cgroup");
        return groups ? cgroup_core_limit(*groups, "/sys/fs/cgroup", read_text_file) : std::nullopt;
    }();
    if (limit) cores = std::min(cores, *limit);
#endif
    return cores;
}

std::thread make_thread(std::function<void()> body) { return std::thread(std::move(body)); }

int HelperThreads::lower_priority_than_this_thread() {
#ifdef _WIN32
    return THREAD_PRIORITY_BELOW_NORMAL;  // a new thread starts at normal priority whoever starts it
#else
    // Linux keeps a nice value per thread, and a new thread starts with that
    // of the thread that starts it.
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    if (now == -1 && errno != 0) return no_change;
    return std::min(now + 5, 19);
#endif
}

namespace {

void set_this_thread_priority(int priority) {
#ifdef _WIN32
    SetThreadPriority(GetCurrentThread(), priority);
#else
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), priority);
#endif
}

}  // namespace

bool HelperThreads::start_keeping(std::function<void()>& body) {
    // The thread gets the body through a pointer, so that a thread that
    // cannot be started leaves it here.
    std::unique_ptr<std::function<void()>> owned;
    try {
        owned = std::make_unique<std::function<void()>>(std::move(body));
        std::function<void()>* const handed = owned.get();
        const int priority = priority_;
        std::lock_guard lock(mutex_);
        threads_.reserve(threads_.size() + 1);
        threads_.push_back(make_([handed, priority] {
            const std::unique_ptr<std::function<void()>> mine(handed);
            if (priority != no_change) set_this_thread_priority(priority);
            (*mine)();
        }));
        (void)owned.release();  // the thread's now
        return true;
    } catch (const std::exception&) {  // no thread to be had, or no memory for one
        if (owned) body = std::move(*owned);
        return false;
    }
}

bool HelperThreads::start(std::function<void()> body) { return start_keeping(body); }

void HelperThreads::run(std::function<void()> body) {
    if (!start_keeping(body) && body) body();
}

std::size_t HelperThreads::started() const {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

void HelperThreads::join() {
    for (std::size_t i = 0;; ++i) {
        std::thread joining;
        {
            // A thread started meanwhile may move the others: taken out under the lock.
            std::lock_guard lock(mutex_);
            if (i == threads_.size()) return;
            joining = std::move(threads_[i]);
        }
        if (joining.joinable()) joining.join();
    }
}

}  // namespace kestrune
