#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "thread_start.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kestrune {
namespace {

TEST(CgroupCpuLimit, ReadsCpuMaxAndCfsQuotaAsWholeCores) {
    struct Case {
        const char* name;
        std::optional<unsigned> from_cpu_max;
        std::string cpu_max;
    };
    const Case v2[] = {
        {"no limit", std::nullopt, "max 100000\n"},
        {"no limit, no period", std::nullopt, "max"},
        {"two cores", 2u, "200000 100000\n"},
        {"a core and a half counts as two", 2u, "150000 100000"},
        {"a quarter of a core counts as one", 1u, "25000 100000"},
        {"the default period", 3u, "300000"},
        {"a longer period", 4u, "1000000 250000\n"},
        {"empty", std::nullopt, ""},
        {"not numbers", std::nullopt, "lots 100000"},
        {"a zero period", std::nullopt, "100000 0"},
    };
    for (const Case& c : v2) EXPECT_EQ(cores_from_cpu_max(c.cpu_max), c.from_cpu_max) << c.name;

    struct V1Case {
        const char* name;
        std::optional<unsigned> cores;
        std::string quota;
        std::string period;
    };
    const V1Case v1[] = {
        {"no limit", std::nullopt, "-1\n", "100000\n"},
        {"four cores", 4u, "400000\n", "100000\n"},
        {"two and a half count as three", 3u, "250000", "100000"},
        {"not a number", std::nullopt, "unlimited", "100000"},
        {"no period", std::nullopt, "400000", ""},
    };
    for (const V1Case& c : v1) EXPECT_EQ(cores_from_cfs_quota(c.quota, c.period), c.cores) << c.name;
}

// The cgroup files, as /proc/self/cgroup and a fixture folder of cgroup
// files give them; files not in the map are missing.
TEST(CgroupCpuLimit, TakesTheTightestLimitOfTheProcessesCgroupsAndTheirParents) {
    struct Case {
        const char* name;
        std::string proc_self_cgroup;
        std::map<std::string, std::string> files;
        std::optional<unsigned> cores;
    };
    const Case cases[] = {
        {"v2, no file at all", "0::/user.slice/app.scope\n", {}, std::nullopt},
        {"v2, no limit on the way up",
         "0::/user.slice/app.scope\n",
         {{"/cg/user.slice/app.scope/cpu.max", "max 100000\n"}, {"/cg/user.slice/cpu.max", "max 100000\n"}},
         std::nullopt},
        {"v2, its own",
         "0::/user.slice/app.scope\n",
         {{"/cg/user.slice/app.scope/cpu.max", "200000 100000\n"}},
         2u},
        {"v2, a parent's tighter than its own",
         "0::/user.slice/app.scope\n",
         {{"/cg/user.slice/app.scope/cpu.max", "800000 100000\n"},
          {"/cg/user.slice/cpu.max", "300000 100000\n"}},
         3u},
        {"v2 in a cgroup namespace: the root of the mount is its own",
         "0::/\n",
         {{"/cg/cpu.max", "600000 100000\n"}},
         6u},
        {"v2, the process's path not under the mount: a folder above",
         "0::/docker/abc\n",
         {{"/cg/cpu.max", "100000 100000\n"}},
         1u},
        {"v1, cpu,cpuacct",
         "12:memory:/docker/abc\n4:cpu,cpuacct:/docker/abc\n1:name=systemd:/docker/abc\n",
         {{"/cg/cpu,cpuacct/docker/abc/cpu.cfs_quota_us", "150000\n"},
          {"/cg/cpu,cpuacct/docker/abc/cpu.cfs_period_us", "100000\n"}},
         2u},
        {"v1, mounted as cpu",
         "4:cpuacct,cpu:/batch\n",
         {{"/cg/cpu/batch/cpu.cfs_quota_us", "700000\n"}, {"/cg/cpu/batch/cpu.cfs_period_us", "100000\n"}},
         7u},
        {"v1, no limit",
         "4:cpu,cpuacct:/\n",
         {{"/cg/cpu,cpuacct/cpu.cfs_quota_us", "-1\n"}, {"/cg/cpu,cpuacct/cpu.cfs_period_us", "100000\n"}},
         std::nullopt},
        {"v1, the quota without its period",
         "4:cpu:/x\n",
         {{"/cg/cpu/x/cpu.cfs_quota_us", "200000\n"}},
         std::nullopt},
        {"v1, no cpu controller: its files are not read",
         "5:memory:/x\n",
         {{"/cg/memory/x/cpu.cfs_quota_us", "100000\n"}, {"/cg/memory/x/cpu.cfs_period_us", "100000\n"}},
         std::nullopt},
        {"both hierarchies: the tighter",
         "4:cpu,cpuacct:/a\n0::/a\n",
         {{"/cg/cpu,cpuacct/a/cpu.cfs_quota_us", "500000\n"},
          {"/cg/cpu,cpuacct/a/cpu.cfs_period_us", "100000\n"},
          {"/cg/a/cpu.max", "400000 100000\n"}},
         4u},
        {"an unreadable /proc/self/cgroup", "", {{"/cg/cpu.max", "100000 100000\n"}}, std::nullopt},
        {"lines that are no cgroup", "nonsense\n\n0:\n", {{"/cg/cpu.max", "100000 100000\n"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        const ReadTextFile reader = [&](const std::string& path) -> std::optional<std::string> {
            const auto found = c.files.find(path);
            if (found == c.files.end()) return std::nullopt;
            return found->second;
        };
        EXPECT_EQ(cgroup_core_limit(c.proc_self_cgroup, "/cg", reader), c.cores) << c.name;
    }
}

TEST(UsableCores, FollowsTheAffinityOfTheProcess) {
    const unsigned all = usable_cores();
    ASSERT_GE(all, 1u);
#ifdef _WIN32
    DWORD_PTR process = 0, system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    const DWORD_PTR first = process & (~process + 1);
    if (!SetProcessAffinityMask(GetCurrentProcess(), first))
        GTEST_SKIP() << "the affinity cannot be set here";
    EXPECT_EQ(usable_cores(), 1u);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process));
#else
    // Linux reads the calling thread's affinity, which a walk's caller passes
    // on to the threads it starts.
    cpu_set_t saved;
    ASSERT_EQ(::sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_LE(all, static_cast<unsigned>(CPU_COUNT(&saved)));
    cpu_set_t some;
    CPU_ZERO(&some);
    unsigned kept = 0;
    for (std::size_t cpu = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu)
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &some);
            if (++kept == 1) {
                ASSERT_EQ(::sched_setaffinity(0, sizeof some, &some), 0);
                EXPECT_EQ(usable_cores(), 1u);
            }
        }
    ASSERT_EQ(::sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(usable_cores(), std::min(kept, all));
    ASSERT_EQ(::sched_setaffinity(0, sizeof saved, &saved), 0);
#endif
    EXPECT_EQ(usable_cores(), all);
}

std::thread no_thread(std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// The system gives `left` threads, then no more.
std::atomic<int> threads_left{0};
std::thread few_threads(std::function<void()> body) {
    if (threads_left.fetch_sub(1) <= 0) return no_thread(std::move(body));
    return std::thread(std::move(body));
}

TEST(HelperThreads, RunsEachBodyOnAThreadOfItsOwnAndJoinsThemAll) {
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> elsewhere{0}, ran{0};
    HelperThreads threads;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(threads.start([&] {
            ++ran;
            if (std::this_thread::get_id() != caller) ++elsewhere;
        }));
    // A thread started by a helper, while the caller joins, is joined too.
    threads.run([&] {
        EXPECT_TRUE(threads.start([&] { ++ran; }));
        ++ran;
    });
    threads.join();
    EXPECT_EQ(ran, 5);
    EXPECT_EQ(elsewhere, 3);
    EXPECT_EQ(threads.started(), 5u);
}

TEST(HelperThreads, RunsTheBodyHereWhenNoThreadCanBeHad) {
    const std::thread::id caller = std::this_thread::get_id();
    {
        HelperThreads threads(false, no_thread);
        bool ran = false;
        EXPECT_FALSE(threads.start([&] { ran = true; }));
        EXPECT_FALSE(ran);  // left to the caller
        std::thread::id ran_on;
        threads.run([&] { ran_on = std::this_thread::get_id(); });
        EXPECT_EQ(ran_on, caller);
        EXPECT_EQ(threads.started(), 0u);
    }
    {
        threads_left = 1;
        HelperThreads threads(false, few_threads);
        std::atomic<int> here{0}, elsewhere{0};
        for (int i = 0; i < 3; ++i)
            threads.run([&] { ++(std::this_thread::get_id() == caller ? here : elsewhere); });
        threads.join();
        EXPECT_EQ(elsewhere, 1);
        EXPECT_EQ(here, 2);
        EXPECT_EQ(threads.started(), 1u);
    }
}

#ifndef _WIN32
int nice_of_this_thread() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())); }
#else
int nice_of_this_thread() { return -GetThreadPriority(GetCurrentThread()); }
#endif

TEST(HelperThreads, LowersTheirPriorityWhenAsked) {
    const int caller = nice_of_this_thread();
    int lowered = caller, normal = caller, started_by_lowered = caller;
    {
        HelperThreads threads(true);
        threads.start([&] {
            lowered = nice_of_this_thread();
            // A helper that starts helpers: they run as low as it, no lower.
            threads.start([&] { started_by_lowered = nice_of_this_thread(); });
        });
    }
    EXPECT_EQ(started_by_lowered, lowered);
    {
        HelperThreads threads(false);
        threads.start([&] { normal = nice_of_this_thread(); });
    }
    EXPECT_EQ(normal, caller);
    EXPECT_EQ(nice_of_this_thread(), caller);  // the caller's own stays
#ifndef _WIN32
    if (caller >= 19) GTEST_SKIP() << "already at the lowest priority";
#endif
    EXPECT_GT(lowered, caller);
}

}  // namespace
}  // namespace kestrune
