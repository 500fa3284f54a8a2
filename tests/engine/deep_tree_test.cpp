#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <functional>
#include <memory>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "age_filter.h"
#include "clean_worker.h"
#include "open_file_limit.h"
#include "parallel_walk.h"
#include "recording_events.h"
#include "scanner.h"
#include "stream_walk.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

using testing::RecordedTask;
using testing::TempTree;

// Sets the soft limit of open files for as long as it lives.
class OpenFileLimit {
public:
    explicit OpenFileLimit(rlim_t soft) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        struct rlimit lowered = saved_;
        lowered.rlim_cur = soft;
        ok_ = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;
    bool ok() const { return ok_; }

private:
    struct rlimit saved_ {};
    bool ok_ = false;
};

// "fN.tmp", the file of level N, built step by step: GCC 12 raises a false
// -Wrestrict alarm on "f" + ... + ".tmp".
std::string level_file(int level) {
    std::string name = "f";
    name += std::to_string(level);
    name += ".tmp";
    return name;
}

// A chain of `depth` folders named "d" below `root`, with a file "fN.tmp" in
// each level N that `with_file` accepts. Made one level at a time: the whole
// path is longer than the system takes at once.
template <class WithFile>
void make_chain(const std::string& root, int depth, WithFile with_file) {
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int level = 1; level <= depth; ++level) {
        ASSERT_EQ(::mkdirat(fd, "d", 0700), 0);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
        if (with_file(level))
            ::close(::openat(fd, level_file(level).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    }
    ::close(fd);
}

// Moves every folder of the chain (each named `down`) up into the root, so
// that removing the tree afterwards needs no long path.
void flatten_chain(const std::string& root, const char* down = "d") {
    const int root_fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int fd = ::openat(root_fd, down, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; fd >= 0; ++level) {
        const int next = ::openat(fd, down, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (next >= 0) ::renameat(fd, down, root_fd, ("level" + std::to_string(level)).c_str());
        ::close(fd);
        fd = next;
    }
    ::close(root_fd);
}

// Under a low limit of open files, a file thousands of folders deep is
// deleted wherever the scan finds it.
TEST(DeepTree, IsCleanedAtAnyDepthTheScanReachesUnderALowDescriptorLimit) {
    TempTree tree;
    constexpr int depth = 3000;
    make_chain(tree.native_root(), depth, [](int level) { return level % 500 == 0 || level == 3; });
    std::vector<RecordedTask> tasks;
    {
        OpenFileLimit limit(64);
        ASSERT_TRUE(limit.ok());
        FileList files = scan_directory(tree.native_root(), {});
        ASSERT_EQ(files.size(), 7u);
        const DriveQuery drive = [] { return std::optional<DriveSpace>(DriveSpace{1, 2}); };
        clean_thread(std::move(files), testing::recording_clean_events(tasks, drive));
    }
    const CleanOutcome& outcome = tasks.back().outcome;
    EXPECT_EQ(outcome.cleaned_count, 7u);
    EXPECT_EQ(outcome.failed_count, 0u);
    EXPECT_TRUE(scan_directory(tree.native_root(), {}).empty());
    flatten_chain(tree.native_root());
}

// The two names of a level's folders, the way down first as this file
// system lists them: listing order follows the names (or the order of
// creation), the same at every level.
std::pair<std::string, std::string> names_listed_down_first(const std::string& root) {
    const std::string probe = root + "/probe";
    ::mkdir(probe.c_str(), 0700);
    ::mkdir((probe + "/a").c_str(), 0700);
    ::mkdir((probe + "/b").c_str(), 0700);
    std::vector<std::string> order;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(probe.c_str()), ::closedir);
    while (const dirent* entry = listing ? ::readdir(listing.get()) : nullptr)
        if (entry->d_name[0] != '.') order.emplace_back(entry->d_name);
    ::rmdir((probe + "/a").c_str());
    ::rmdir((probe + "/b").c_str());
    ::rmdir(probe.c_str());
    if (order.size() != 2) return {"a", "b"};
    return {order[0], order[1]};
}

// A walk of a tree, as (path, size) pairs.
using Found = std::vector<std::pair<std::string, std::uint64_t>>;

Found found_in(const FileList& list) {
    Found found;
    for (std::size_t i = 0; i < list.size(); ++i) found.emplace_back(list.path(i), list.file_size(i));
    return found;
}

Found streamed(const std::string& root, unsigned threads) {
    Found found;
    stream_directory(
        root, {}, [&](std::string_view path, std::uint64_t size) { found.emplace_back(path, size); }, {},
        threads);
    return found;
}

WalkOptions threads(unsigned count) {
    WalkOptions options;
    options.threads = options.threads_while_waiting = count;
    options.entries_before_helper = 0;
    return options;
}

struct Walk {
    const char* name;
    std::function<Found(const std::string&)> run;
};
Found walked_on_one_thread(const std::string& root) { return found_in(walk_directory(root, {}, threads(1))); }

// The scan as the window runs it, a walk with more threads than cores, and
// the command line's streamed list.
const Walk walks[] = {
    {"scan_directory", [](const std::string& root) { return found_in(scan_directory(root, {})); }},
    {"eight threads", [](const std::string& root) { return found_in(walk_directory(root, {}, threads(8))); }},
    {"streamed, three threads", [](const std::string& root) { return streamed(root, 3); }},
};

std::vector<std::string> file_names(const Found& found) {
    std::vector<std::string> names;
    for (const auto& [path, size] : found) names.push_back(path.substr(path.rfind('/') + 1));
    return names;
}

// The ThreadSanitizer build, many times slower, walks a tree a fifth as deep:
// still nine times deeper than its lowest limit of descriptors, and with
// folders closed for good measure every 256th level.
#ifndef KESTRUNE_DEEP_TREE_DEPTH
#define KESTRUNE_DEEP_TREE_DEPTH 3000
#endif

// 3,000 levels, each with a second, empty folder beside the way down, which
// is listed first: every level is still open for the folder beside it while
// the walk goes down, three times as many as a process may usually hold.
class DeepTreeWithSideFolders : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(down_, side_) = names_listed_down_first(tree_.native_root());
        int fd = ::open(tree_.native_root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        for (int level = 1; level <= depth; ++level) {
            ASSERT_EQ(::mkdirat(fd, down_.c_str(), 0700), 0);
            ASSERT_EQ(::mkdirat(fd, side_.c_str(), 0700), 0);
            const int next = ::openat(fd, down_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            ASSERT_GE(next, 0);
            fd = next;
            if (level == 1 || level % (depth / 3) == 0)
                ::close(::openat(fd, level_file(level).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        }
        ::close(fd);
    }
    void TearDown() override { flatten_chain(tree_.native_root(), down_.c_str()); }

    static constexpr int depth = KESTRUNE_DEEP_TREE_DEPTH;
    static_assert(depth % 3 == 0);
    const std::vector<std::string> files_ = {level_file(1), level_file(depth / 3), level_file(2 * depth / 3),
                                             level_file(depth)};
    TempTree tree_;
    std::string down_, side_;
};

TEST_F(DeepTreeWithSideFolders, GivesTheSameFilesToEveryWalkAtAnyDescriptorLimit) {
    const Found expected = walked_on_one_thread(tree_.native_root());
    ASSERT_EQ(file_names(expected), files_);
    for (const rlim_t soft : {rlim_t{1024}, rlim_t{64}}) {
        for (const Walk& walk : walks) {
            Found found;
            {
                OpenFileLimit limit(soft);
                ASSERT_TRUE(limit.ok());
                found = walk.run(tree_.native_root());
            }
            // Paths of 6,000 bytes: compared whole, printed by name only.
            EXPECT_EQ(file_names(found), files_) << walk.name << " at a limit of " << soft;
            EXPECT_TRUE(found == expected) << walk.name << " at a limit of " << soft;
        }
    }
}

TEST_F(DeepTreeWithSideFolders, IsCleanedWholeAtALimitOf64) {
    std::vector<RecordedTask> tasks;
    {
        OpenFileLimit limit(64);
        ASSERT_TRUE(limit.ok());
        FileList files = scan_directory(tree_.native_root(), {});
        ASSERT_EQ(files.size(), files_.size());
        const DriveQuery drive = [] { return std::optional<DriveSpace>(DriveSpace{1, 2}); };
        clean_thread(std::move(files), testing::recording_clean_events(tasks, drive));
    }
    EXPECT_EQ(tasks.back().outcome.cleaned_count, files_.size());
    EXPECT_EQ(tasks.back().outcome.failed_count, 0u);
    EXPECT_TRUE(scan_directory(tree_.native_root(), {}).empty());
}

// The lowest descriptor number free now: with the limit there, no open succeeds.
rlim_t lowest_free_descriptor() {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(fd);
    return static_cast<rlim_t>(fd);
}

// Without a descriptor to spare, a walk finds what it can reach and ends:
// one spare opens the root but nothing beside it, none opens nothing.
TEST(WalkWithoutDescriptorsToSpare, EndsWithWhatItCouldOpen) {
    TempTree tree;
    tree.file("top.tmp");
    for (const char* below : {"a/x.tmp", "b/y.tmp", "b/c/z.tmp"}) tree.file(below);
    const std::string root_file = tree.native_at("top.tmp");
    for (const Walk& walk : walks) {
        Found with_one, with_none;
        {
            OpenFileLimit limit(lowest_free_descriptor() + 1);
            ASSERT_TRUE(limit.ok());
            with_one = walk.run(tree.native_root());
        }
        {
            OpenFileLimit limit(lowest_free_descriptor());
            ASSERT_TRUE(limit.ok());
            with_none = walk.run(tree.native_root());
        }
        EXPECT_EQ(with_one, (Found{{root_file, 1}})) << walk.name;
        EXPECT_TRUE(with_none.empty()) << walk.name;
    }
}

// Makes file `name` of level `level` of a chain made by make_chain `age` old,
// reached one level at a time.
void age_in_chain(const std::string& root, int level, const std::string& name, std::chrono::seconds age) {
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int at = 0; at < level && fd >= 0; ++at) {
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    ASSERT_GE(fd, 0);
    const auto when = std::chrono::system_clock::now() - age;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    EXPECT_EQ(::utimensat(fd, name.c_str(), times, 0), 0);
    ::close(fd);
}

// Below PATH_MAX a file's time is read like its size, relative to its open
// folder: an old file there is old, not "recent" for want of a readable time.
TEST(DeepTree, JudgesTheAgeOfAFileDeeperThanAWholePathCanReach) {
    TempTree tree;
    // Two bytes a level: a little over PATH_MAX at the bottom.
    constexpr int depth = PATH_MAX / 2 + 100;
    make_chain(tree.native_root(), depth, [](int level) { return level >= depth - 1; });
    const std::string old_name = level_file(depth - 1);
    age_in_chain(tree.native_root(), depth - 1, old_name, std::chrono::hours(30 * 24));
    const FileList files = scan_directory(tree.native_root(), {});
    ASSERT_EQ(files.size(), 2u);
    ASSERT_GT(files.path(0).size(), std::size_t{PATH_MAX});
    const FileList old = older_than(files, std::chrono::hours(7 * 24));
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old.name(0), old_name);
    EXPECT_EQ(old.path(0), files.path(0));
    flatten_chain(tree.native_root());
}

TEST(OpenFileLimitRaise, LiftsTheSoftLimitToTheHardOne) {
    OpenFileLimit limit(64);
    ASSERT_TRUE(limit.ok());
    raise_open_file_limit();
    struct rlimit now {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &now), 0);
    EXPECT_EQ(now.rlim_cur, now.rlim_max);
}

}  // namespace
}  // namespace kestrune
