#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "own_mount_namespace.h"
#include "temp_tree.h"
#include "usage_tree.h"

namespace kestrune {
namespace {

using testing::TempTree;

using testing::in_own_mount_namespace;

// A memory file system mounted in the counted tree is neither entered nor
// counted as unreadable: it is another file system.
TEST(UsageMounts, AnotherFileSystemIsNotCrossed) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
    TempTree tree;
    tree.file("own.bin", 300);
    tree.folder("tmpfs");
    const std::string root = tree.native_root();
    const int result = in_own_mount_namespace([&] {
        if (::mount("none", tree.at("tmpfs").c_str(), "tmpfs", 0, nullptr) != 0) return 255;
        std::ofstream(tree.at("tmpfs/on-tmpfs.bin")) << std::string(5000, 'x');
        const UsageTree got = count_usage(root);
        int failed = 0;
        if (got.folders[0].size != 300 || got.folders[0].files != 1) failed |= 1;
        if (got.other_mounts != 1) failed |= 2;
        if (got.unreadable_folders != 0) failed |= 4;
        if (got.folders.size() != 1) failed |= 8;
        return failed;
    });
    if (result == -1) GTEST_SKIP() << "this system does not allow a mount namespace";
    EXPECT_EQ(result, 0) << "failed checks (bits): " << result;
}

// A chain deeper than the descriptors allowed open, with a file at each
// level, is counted whole: folders closed for want of descriptors are opened
// again from above.
TEST(UsageDeepTree, IsCountedWholeWithFewDescriptors) {
    TempTree tree;
    constexpr int depth = 700;
    int fd = ::open(tree.native_root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int level = 1; level <= depth; ++level) {
        ASSERT_EQ(::mkdirat(fd, "d", 0700), 0);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
        const int file = ::openat(fd, "f.bin", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(::write(file, "xy", 2), 2);
        ::close(file);
    }
    ::close(fd);

    struct rlimit saved {};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    struct rlimit lowered = saved;
    lowered.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    UsageOptions options;
    options.threads = 4;
    const UsageTree got = count_usage(tree.native_root(), options);
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_TRUE(got.complete());
    EXPECT_EQ(got.unreadable_folders, 0u);
    EXPECT_EQ(got.folders.size(), static_cast<std::size_t>(depth + 1));
    EXPECT_EQ(got.folders[0].files, static_cast<std::uint64_t>(depth));
    EXPECT_EQ(got.folders[0].size, 2u * depth);
    EXPECT_EQ(got.depth(static_cast<std::uint32_t>(depth)), static_cast<std::uint32_t>(depth));

    // Flattened so that removing the tree needs no long path.
    fd = ::open(tree.native_root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 1; level < depth; ++level) {
        const std::string path = tree.native_root() + "/d";
        const std::string moved = tree.native_root() + "/m" + std::to_string(level);
        const int down = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_EQ(::renameat(down, "d", fd, "next"), 0);
        ::close(down);
        ASSERT_EQ(::renameat(fd, "d", fd, moved.substr(tree.native_root().size() + 1).c_str()), 0);
        ASSERT_EQ(::renameat(fd, "next", fd, "d"), 0);
    }
    ::close(fd);
}

}  // namespace
}  // namespace kestrune
