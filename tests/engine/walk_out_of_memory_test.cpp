#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "parallel_walk.h"
#include "failing_allocator.h"
#include "printers.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

using testing::allocations_left;
using testing::TempTree;

// Every listing seems to wait for the disk, so threads are added part-way.
ListingClock waiting_clock() {
    static std::atomic<std::int64_t> ticks{0};
    const std::int64_t tick = ++ticks;
    return ListingClock{std::chrono::milliseconds(100 * tick),
                        os::ThreadTime{std::chrono::nanoseconds(0), std::chrono::nanoseconds(0),
                                       static_cast<std::uint64_t>(tick)}};
}

// Memory may run out in any thread at any point of the walk or of putting
// the result in order: the walk must neither hang nor crash, and what it
// returns must be a leading part of the full result.
TEST(WalkDirectoryOutOfMemory, ReturnsALeadingPartOfTheResult) {
    TempTree tree;
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 5; ++b)
            for (int f = 0; f < 6; ++f) {
                std::string path = "a";
                path += std::to_string(a);
                path += "/b";
                path += std::to_string(b);
                path += "/f";
                path += std::to_string(f);
                path += ".tmp";
                tree.file(path, static_cast<std::uintmax_t>(1 + f + 10 * b + 100 * a));
            }
    const WalkOptions spreads[] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {2, 0, 6, waiting_clock}};
    const std::string root = tree.native_root();
    const std::vector<std::string> every_file;
    const std::vector<FileEntry> full = walk_directory(root, every_file, {1, 0}).entries();
    ASSERT_EQ(full.size(), 180u);

    allocations_left = LONG_MAX;
    (void)walk_directory(root, every_file, {2, 0});
    const long used = LONG_MAX - allocations_left.exchange(-1);
    ASSERT_GT(used, 50);

    std::size_t partial = 0;
    for (const WalkOptions& spread : spreads) {
        for (long fail_after = 0; fail_after < used + 10; fail_after += std::max(1L, used / 60)) {
            allocations_left = fail_after;
            const FileList found = walk_directory(root, every_file, spread);
            allocations_left = -1;
            const std::vector<FileEntry> entries = found.entries();
            ASSERT_LE(entries.size(), full.size());
            ASSERT_TRUE(std::equal(entries.begin(), entries.end(), full.begin()))
                << spread.threads << " threads, failing after " << fail_after << " allocations";
            if (!entries.empty() && entries.size() < full.size()) ++partial;
        }
    }
    // Failures came late enough, often enough, to cut walks short part-way.
    EXPECT_GT(partial, 0u);
}

}  // namespace
}  // namespace kestrune
