#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "parallel_walk.h"
#include "printers.h"
#include "temp_tree.h"

// Allocation for this whole test program: ordinary, unless a test sets a
// number of allocations after which every further one fails.
namespace {
std::atomic<long> allocations_left{-1};  // negative: never fail
}

// GCC inlines these into their callers and then takes the free() below for
// the release of memory from an ordinary operator new, which it is not: both
// sides go through malloc here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (allocations_left.load(std::memory_order_relaxed) >= 0 && allocations_left.fetch_sub(1) <= 0)
        throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace kestrune {
namespace {

using testing::TempTree;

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
    const WalkOptions spreads[] = {{1, 0}, {2, 0}, {3, 0}};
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
