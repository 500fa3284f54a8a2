#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "parallel_walk.h"
#include "path_join.h"
#include "printers.h"
#include "reference_walk.h"
#include "scanner.h"
#include "open_file_limit.h"
#include "temp_tree.h"
#include "thread_start.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>

#include "privilege.h"
#endif

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using testing::native;
using testing::TempTree;

using testing::Expected;
using testing::ReferenceWalk;

const std::vector<std::string> every_file;
const std::vector<std::string> tmp_only = {".tmp"};

// "name" + number, spelled so that GCC 12 raises no false -Wrestrict alarm.
std::string numbered(std::string name, int number) {
    name += std::to_string(number);
    return name;
}

std::vector<std::string> folder_paths(const FileList& list) {
    std::vector<std::string> paths;
    for (FileList::FolderId f = 0; f < list.folder_count(); ++f) paths.push_back(list.folder_path(f));
    return paths;
}

// Clocks for walks whose listings seem to wait for the disk, or not: each
// reading is a tenth of a second after the one before it, in any thread.
std::atomic<std::int64_t> clock_ticks{0};

// Every listing takes a tenth of a second or more, and its thread sleeps through it.
ListingClock disk_bound_clock() {
    const std::int64_t tick = ++clock_ticks;
    const std::chrono::milliseconds now(100 * tick);
    return ListingClock{now, os::ThreadTime{std::chrono::nanoseconds(0), std::chrono::nanoseconds(0),
                                            static_cast<std::uint64_t>(tick)}};
}

// Every listing runs, or waits for a processor, throughout: half of each.
ListingClock processor_bound_clock() {
    const std::int64_t tick = ++clock_ticks;
    const std::chrono::milliseconds now(100 * tick);
    return ListingClock{now, os::ThreadTime{now / 2, now / 2, static_cast<std::uint64_t>(tick)}};
}

// `threads` threads whatever the listings wait for.
WalkOptions fixed(unsigned threads) {
    WalkOptions options;
    options.threads = options.threads_while_waiting = threads;
    options.entries_before_helper = 0;
    return options;
}

// From `threads` threads up to `most` as the listings keep waiting for the disk.
WalkOptions growing(unsigned threads, unsigned most, ListingClock (*clock)() = disk_bound_clock) {
    WalkOptions options;
    options.threads = threads;
    options.threads_while_waiting = most;
    options.entries_before_helper = 0;
    options.clock = clock;
    return options;
}

// Asked for `threads` threads, the walk can start none: it walks on the caller's.
std::thread no_thread(std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}
WalkOptions out_of_threads(unsigned threads) {
    WalkOptions options = fixed(threads);
    options.make_thread = no_thread;
    return options;
}

// Threads finish folders in a different order on every run; the result must not show it.
struct Spread {
    const char* name;
    WalkOptions options;
};
const Spread spreads[] = {
    {"one thread", fixed(1)},
    {"two threads from the start", fixed(2)},
    {"one thread per core, as scan_directory starts them", WalkOptions{}},
    {"four threads asked for, none to be had", out_of_threads(4)},
    {"three threads", fixed(3)},
    {"more threads than cores", fixed(8)},
    {"one thread, up to three while listings wait", growing(1, 3)},
    {"two threads, up to sixteen while listings wait", growing(2, 16)},
};
constexpr int runs_each = 5;

// The threads a walk may run at once (the descriptor test, POSIX only, needs it).
[[maybe_unused]] unsigned most_threads(const WalkOptions& options) { return walk_threads(options).most; }

// About 150 folders up to a dozen deep, a few crowded ones, empty ones, and
// folders with only subfolders: unique sizes show a file put under the wrong
// folder, and the folder records show a folder recorded out of turn.
class WideAndDeepTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = std::make_unique<TempTree>();
        outside_ = std::make_unique<TempTree>();
        std::uint32_t state = 12345;
        const auto next = [&](std::uint32_t n) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % n;
        };
        std::vector<std::string> folders{""};
        std::string chain;
        for (int depth = 0; depth < 12; ++depth) {
            chain = chain.empty() ? numbered("deep", depth) : join_path(chain, numbered("deep", depth));
            folders.push_back(chain);
        }
        for (int i = 0; i < 140; ++i) {
            const std::string parent = folders[next(static_cast<std::uint32_t>(folders.size()))];
            std::string name = numbered(i % 7 == 0 ? "文件夹" : "d", i);
            if (i % 11 == 0) name += ".tmp";  // still a folder
            folders.push_back(parent.empty() ? name : parent + "/" + name);
        }
        std::uintmax_t size = 0;
        for (std::size_t f = 0; f < folders.size(); ++f) {
            tree_->folder(folders[f]);
            const std::uint32_t count = f % 37 == 5 ? 40 : next(7);
            for (std::uint32_t k = 0; k < count; ++k) {
                const char* suffix = k % 3 == 0 ? ".tmp" : k % 3 == 1 ? ".TMP" : ".txt";
                const std::string name = numbered(k % 5 == 0 ? "临时" : "f", static_cast<int>(k)) + suffix;
                tree_->file(folders[f].empty() ? name : folders[f] + "/" + name, ++size);
            }
        }
        outside_->file("target.tmp", 5000);
        // Where links can be made: one to a file, which counts, and one back
        // to the root, which is never entered.
        if (tree_->file_link(folders[20] + "/link.tmp", outside_->at("target.tmp")))
            tree_->folder_link(folders[30] + "/loop", tree_->root());
    }

    static void TearDownTestSuite() {
        tree_.reset();
        outside_.reset();
    }

    static std::unique_ptr<TempTree> tree_;
    static std::unique_ptr<TempTree> outside_;
};

std::unique_ptr<TempTree> WideAndDeepTree::tree_;
std::unique_ptr<TempTree> WideAndDeepTree::outside_;

TEST_F(WideAndDeepTree, EverySpreadOfThreadsGivesTheReferencePreOrder) {
    for (const bool filtered : {false, true}) {
        const Expected expected = ReferenceWalk(filtered).run(tree_->root());
        ASSERT_GT(expected.files.size(), 300u);
        ASSERT_GT(expected.folders.size(), 60u);
        for (const Spread& spread : spreads) {
            for (int run = 0; run < runs_each; ++run) {
                SCOPED_TRACE(std::string(spread.name) + (filtered ? ", .tmp only" : ", every file") +
                             ", run " + std::to_string(run));
                const FileList found =
                    walk_directory(tree_->native_root(), filtered ? tmp_only : every_file, spread.options);
                ASSERT_EQ(found.entries(), expected.files);
                ASSERT_EQ(folder_paths(found), expected.folders);
            }
        }
    }
}

// Listings that sleep bring more threads, up to the most allowed; listings
// that run, or wait for a processor, never start more than the base.
TEST_F(WideAndDeepTree, AddsThreadsOnlyWhileListingsWaitForTheDisk) {
    const Expected expected = ReferenceWalk(false).run(tree_->root());
    struct Case {
        const char* name;
        WalkOptions options;
        unsigned most_allowed;
    };
    const Case cases[] = {
        {"waiting, 2 up to 8", growing(2, 8), 8},
        {"waiting, 1 up to 3", growing(1, 3), 3},
        {"running or queued, 2 up to 8", growing(2, 8, processor_bound_clock), 2},
        {"running or queued, 1 up to 16", growing(1, 16, processor_bound_clock), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalkReport report;
        const FileList found = walk_directory(tree_->native_root(), every_file, c.options, {}, &report);
        EXPECT_EQ(found.entries(), expected.files);
        EXPECT_EQ(report.most_threads_allowed, c.most_allowed);
        if (c.most_allowed > c.options.threads) {
            EXPECT_GT(report.threads_started, c.options.threads);
        } else {
            EXPECT_LE(report.threads_started, c.options.threads);
            EXPECT_EQ(report.threads_allowed_at_end, c.options.threads);
        }
        EXPECT_LE(report.threads_started, c.most_allowed);
    }
}

// The defaults: a thread per core this process may use, twice that (at least
// sixteen) while listings wait; what is asked for, at least one, otherwise.
TEST(WalkThreads, FollowTheCoresUnlessAsked) {
    const unsigned cores = usable_cores();
    const auto counts = [](unsigned threads, unsigned waiting) {
        WalkOptions options;
        options.threads = threads;
        options.threads_while_waiting = waiting;
        const WalkThreads made = walk_threads(options);
        return std::pair(made.base, made.most);
    };
    if (open_file_limit() >= 8 * 128) {
        EXPECT_EQ(counts(0, 0), std::pair(cores, std::max(2 * cores, 16u)));
        EXPECT_EQ(counts(0, 1), std::pair(cores, cores));
    }
#ifndef _WIN32
    // A thread for every eight descriptors at most, by default.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const unsigned under_64 = std::min(cores, 8u);
    EXPECT_EQ(counts(0, 0), std::pair(under_64, std::max(under_64, 8u)));
    EXPECT_EQ(counts(12, 12), std::pair(12u, 12u));  // as asked
    ::setrlimit(RLIMIT_NOFILE, &saved);
#endif
    EXPECT_EQ(counts(3, 0), std::pair(3u, 16u));
    EXPECT_EQ(counts(12, 0), std::pair(12u, 24u));
    EXPECT_EQ(counts(2, 5), std::pair(2u, 5u));
    EXPECT_EQ(counts(1000, 1000), std::pair(128u, 128u));
}

// With no thread to be had the caller walks alone, and finds every file.
TEST_F(WideAndDeepTree, WalksOnTheCallersThreadWhenNoThreadCanBeStarted) {
    const Expected expected = ReferenceWalk(false).run(tree_->root());
    for (const WalkOptions& options : {out_of_threads(3), out_of_threads(8)}) {
        WalkReport report;
        const FileList found = walk_directory(tree_->native_root(), every_file, options, {}, &report);
        EXPECT_EQ(found.entries(), expected.files);
        EXPECT_EQ(report.threads_started, 1u);
    }
}

TEST_F(WideAndDeepTree, ScanDirectoryGivesTheReferencePreOrder) {
    const Expected expected = ReferenceWalk(true).run(tree_->root());
    for (int run = 0; run < runs_each; ++run) {
        const FileList found = scan_directory(tree_->native_root(), tmp_only);
        ASSERT_EQ(found.entries(), expected.files) << "run " << run;
        ASSERT_EQ(folder_paths(found), expected.folders) << "run " << run;
    }
}

TEST_F(WideAndDeepTree, ARootThatIsNoFolderGivesNothingOnAnyThreadCount) {
    for (const Spread& spread : spreads) {
        EXPECT_TRUE(walk_directory(tree_->native_at("missing"), every_file, spread.options).empty())
            << spread.name;
        EXPECT_TRUE(walk_directory(tree_->native_at("d2/f0.tmp"), every_file, spread.options).empty())
            << spread.name;
    }
}

#ifndef _WIN32
// The descriptor limit that leaves `spare` descriptors to be opened. Open ones
// may lie anywhere below it, inherited ones included.
rlim_t limit_leaving(int spare) {
    std::set<int> open;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd"))
        open.insert(std::stoi(entry.path().filename().string()));
    int fd = 0;
    for (int free = 0;; ++fd)
        if (!open.count(fd) && ++free == spare) break;
    return static_cast<rlim_t>(fd) + 1;
}

// Folders wait their turn without a descriptor each: a parent stays open for
// its waiting subfolders, and only until the last of them is opened. Each
// thread then holds about one descriptor per level of the tree.
TEST(WalkDirectoryDescriptors, StayFewOnAWideTree) {
    TempTree tree;
    for (int a = 0; a < 40; ++a)
        for (int b = 0; b < 40; ++b)
            tree.file(join_path(join_path(numbered("w", a), numbered("v", b)), "x.tmp"), 1);
    const Expected expected = ReferenceWalk(false).run(tree.root());
    ASSERT_EQ(expected.files.size(), 1600u);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    std::vector<FileList> found;
    for (const Spread& spread : spreads) {
        rlimit tight = saved;
        tight.rlim_cur = limit_leaving(4 + 3 * static_cast<int>(most_threads(spread.options)));
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        found.push_back(walk_directory(tree.native_root(), every_file, spread.options));
        ::setrlimit(RLIMIT_NOFILE, &saved);
    }
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i].entries(), expected.files) << spreads[i].name;
}

class UnprivilegedWalkDirectory : public WideAndDeepTree {};

fs::path folder_named(const fs::path& root, const std::string& name) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_directory() && !entry.is_symlink() && entry.path().filename() == name)
            return entry.path();
    return {};
}

TEST_F(UnprivilegedWalkDirectory, SkipsFoldersItCannotListOrSearchOnAnyThreadCount) {
    KESTRUNE_REQUIRE_UNPRIVILEGED();
    // Without read permission a folder cannot be listed; without search
    // permission it lists, but its files cannot be sized nor its subfolders
    // opened. Either way nothing at or below it is found.
    const std::vector<std::pair<fs::path, mode_t>> locks = {{tree_->at("deep0/deep1/deep2"), 0300},
                                                            {folder_named(tree_->root(), "d1"), 0600},
                                                            {folder_named(tree_->root(), "d3"), 0300}};
    std::set<fs::path> unlistable;
    for (const auto& [path, mode] : locks) {
        ASSERT_TRUE(fs::is_directory(path)) << path;
        unlistable.insert(path);
    }
    const Expected expected = ReferenceWalk(false, unlistable).run(tree_->root());
    ASSERT_LT(expected.files.size(), ReferenceWalk(false).run(tree_->root()).files.size());

    for (const auto& [path, mode] : locks) ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    std::vector<FileList> found;
    for (const Spread& spread : spreads)
        for (int run = 0; run < runs_each; ++run)
            found.push_back(walk_directory(tree_->native_root(), every_file, spread.options));
    for (const auto& [path, mode] : locks) ::chmod(path.c_str(), 0700);

    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].entries(), expected.files) << spreads[i / runs_each].name;
        EXPECT_EQ(folder_paths(found[i]), expected.folders) << spreads[i / runs_each].name;
    }
}
#endif

}  // namespace
}  // namespace kestrune

namespace kestrune {
namespace {

TEST(WalkDirectoryStop, AWalkStoppedBeforeItStartsListsNothing) {
    testing::TempTree tree;
    tree.file("a.tmp", 1);
    tree.file("sub/b.tmp", 2);
    std::stop_source stop;
    stop.request_stop();
    for (const WalkOptions& options : {fixed(1), fixed(2), growing(2, 8)})
        EXPECT_TRUE(walk_directory(tree.native_root(), {}, options, stop.get_token()).empty());
    EXPECT_EQ(walk_directory(tree.native_root(), {}, fixed(2), std::stop_source().get_token()).size(), 2u);
}

}  // namespace
}  // namespace kestrune
