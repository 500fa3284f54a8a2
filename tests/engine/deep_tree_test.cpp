#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "age_filter.h"
#include "clean_worker.h"
#include "open_file_limit.h"
#include "recording_events.h"
#include "scanner.h"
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
        if (with_file(level)) {
            // Built step by step: GCC 12 raises a false -Wrestrict alarm on "f" + ... + ".tmp".
            std::string name = "f";
            name += std::to_string(level);
            name += ".tmp";
            ::close(::openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        }
    }
    ::close(fd);
}

// Moves every folder of the chain up into the root, so that removing the
// tree afterwards needs no long path.
void flatten_chain(const std::string& root) {
    const int root_fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int fd = ::openat(root_fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; fd >= 0; ++level) {
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (next >= 0) ::renameat(fd, "d", root_fd, ("level" + std::to_string(level)).c_str());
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
    const std::string old_name = "f" + std::to_string(depth - 1) + ".tmp";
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
