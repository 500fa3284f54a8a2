#include <gtest/gtest.h>

#include <utility>

#include "folder_chain.h"

namespace kestrune::os {
namespace {

// A handle that only counts how many of its kind are open.
class CountedHandle {
public:
    CountedHandle(int* open, FileList::FolderId folder) : open_(open), folder_(folder) { ++*open_; }
    CountedHandle(CountedHandle&& other) noexcept
        : open_(std::exchange(other.open_, nullptr)), folder_(other.folder_) {}
    CountedHandle& operator=(CountedHandle&& other) noexcept {
        std::swap(open_, other.open_);
        std::swap(folder_, other.folder_);
        return *this;
    }
    ~CountedHandle() {
        if (open_) --*open_;
    }
    FileList::FolderId folder() const { return folder_; }

private:
    int* open_;
    FileList::FolderId folder_;
};

// A chain of `depth` folders with a file in each, and a side branch of two
// files off level `branch_at`.
struct DeepList {
    FileList files;
    std::vector<FileList::FolderId> levels;
    FileList::FolderId branch;

    DeepList(int depth, int branch_at) {
        levels.push_back(files.add_root("/root"));
        for (int level = 1; level <= depth; ++level) {
            levels.push_back(files.add_folder(levels.back(), "d"));
            files.add_file(levels.back(), "f", 1);
        }
        branch = files.add_folder(levels[static_cast<std::size_t>(branch_at)], "side");
        files.add_file(branch, "g", 1);
    }
};

class FolderChainTest : public ::testing::Test {
protected:
    // Opens while fewer than `limit` handles are open; counts the opens.
    auto opener(int limit) {
        return [this, limit](FileList::FolderId id, const CountedHandle* parent) {
            Opened<CountedHandle> result;
            // Each level is opened inside its own parent, never skipping one.
            EXPECT_EQ(parent ? parent->folder() : FileList::no_folder, list.files.folder_parent(id));
            ++opens;
            if (open >= limit) {
                result.short_of_handles = true;
                return result;
            }
            result.handle.emplace(&open, id);
            return result;
        };
    }

    DeepList list{3000, 1500};
    FolderChain<CountedHandle> chain;
    int open = 0;
    int opens = 0;
};

TEST_F(FolderChainTest, KeepsFewHandlesOpenAtAnyDepth) {
    for (std::size_t level = 1; level < list.levels.size(); ++level) {
        const CountedHandle* reached = chain.reach(list.files, list.levels[level], opener(1 << 30));
        ASSERT_NE(reached, nullptr);
        EXPECT_EQ(reached->folder(), list.levels[level]);
        ASSERT_LE(open, 1 + 3000 / 256 + 16 + 1);
    }
    EXPECT_EQ(opens, 3001);  // going down, each level is opened once
    // Back up to the side branch halfway: opened again from the nearest kept level.
    opens = 0;
    const CountedHandle* side = chain.reach(list.files, list.branch, opener(1 << 30));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->folder(), list.branch);
    EXPECT_LE(opens, 256 + 1);
    EXPECT_EQ(chain.reach(list.files, list.branch, opener(1 << 30)), side);  // the same folder again: no open
    EXPECT_LE(opens, 256 + 1);
}

TEST_F(FolderChainTest, ClosesKeptLevelsWhenHandlesRunShort) {
    for (std::size_t level = 1; level < list.levels.size(); ++level) {
        const CountedHandle* reached = chain.reach(list.files, list.levels[level], opener(8));
        ASSERT_NE(reached, nullptr) << "level " << level;
        EXPECT_EQ(reached->folder(), list.levels[level]);
    }
    EXPECT_NE(chain.reach(list.files, list.branch, opener(8)), nullptr);
}

TEST_F(FolderChainTest, FailsWhenEvenTwoLevelsCannotBeOpen) {
    // Room for the root and one level only: nothing can be closed to go deeper.
    EXPECT_NE(chain.reach(list.files, list.levels[1], opener(2)), nullptr);
    EXPECT_EQ(chain.reach(list.files, list.levels[2], opener(2)), nullptr);
}

}  // namespace
}  // namespace kestrune::os
