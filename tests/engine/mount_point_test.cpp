#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "clean_worker.h"
#include "recording_events.h"
#include "scanner.h"
#include "own_mount_namespace.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

using testing::TempTree;

using testing::in_own_mount_namespace;

std::vector<std::string> names_of(const FileList& files) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) names.emplace_back(files.name(i));
    std::sort(names.begin(), names.end());
    return names;
}

// Each check failed in the child sets one bit of its exit code.
enum Check { listed_wrong = 1, deleted_on_mount = 2, not_refused = 4, own_file_kept = 8 };

// A disk, a memory file system or a bind mount mounted inside a scanned
// folder is neither listed nor, if mounted after the scan, reached by the clean.
TEST(MountPoints, AreNeitherWalkedNorCrossedByTheClean) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
    TempTree tree;
    TempTree outside;
    tree.file("own.tmp");
    tree.file("sub/own2.tmp");
    tree.folder("tmpfs");
    tree.folder("bind");
    tree.file("later/hidden-below.tmp");
    outside.file("bound.tmp");
    const std::string root = tree.native_root();
    const int result = in_own_mount_namespace([&] {
        int failed = 0;
        if (::mount("none", tree.at("tmpfs").c_str(), "tmpfs", 0, nullptr) != 0 ||
            ::mount(outside.root().c_str(), tree.at("bind").c_str(), nullptr, MS_BIND, nullptr) != 0)
            return 255;
        std::ofstream(tree.at("tmpfs/on-tmpfs.tmp")) << "x";
        const FileList before = scan_directory(root, {});
        if (names_of(before) != std::vector<std::string>{"hidden-below.tmp", "own.tmp", "own2.tmp"})
            failed |= listed_wrong;
        // A file system mounted over a listed folder after the scan.
        if (::mount("none", tree.at("later").c_str(), "tmpfs", 0, nullptr) != 0) return 255;
        std::ofstream(tree.at("later/hidden-below.tmp")) << "x";
        std::vector<testing::RecordedTask> tasks;
        clean_thread(before,
                     testing::recording_clean_events(tasks, [] { return std::optional<DriveSpace>(); }));
        const CleanOutcome& outcome = tasks.back().outcome;
        if (!tree.exists("later/hidden-below.tmp")) failed |= deleted_on_mount;
        if (outcome.failed_count != 1 || outcome.cleaned_count != 2) failed |= not_refused;
        if (tree.exists("own.tmp") || tree.exists("sub/own2.tmp")) failed |= own_file_kept;
        return failed;
    });
    if (result == -1) GTEST_SKIP() << "this system does not allow a mount namespace";
    EXPECT_EQ(result, 0) << "failed checks (bits): " << result;
    EXPECT_TRUE(outside.exists("bound.tmp"));
    EXPECT_TRUE(tree.exists("later/hidden-below.tmp"));  // the one below the mount, never touched
}

}  // namespace
}  // namespace kestrune
