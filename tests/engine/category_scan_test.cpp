#include <gtest/gtest.h>

#include <numeric>
#include <stop_token>
#include <string>
#include <vector>

#include "category_scan.h"
#include "failing_allocator.h"
#include "path_join.h"
#include "printers.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

using testing::TempTree;

// Three subcategories: two folders (one missing), none found, one folder.
// The suffix rule leaves out skip.txt.
struct ThreeSubcategories {
    TempTree tree;
    Category category;

    ThreeSubcategories() {
        tree.file("one/a.tmp", 10);
        tree.file("one/skip.txt", 99);
        tree.file("one/sub/B.TMP", 20);
        tree.file("three/c.tmp", 40);
        category = Category{"k",
                            "类别",
                            "",
                            "",
                            "",
                            {".tmp"},
                            {{"甲", {tree.native_at("missing"), tree.native_at("one")}, {}, false},
                             {"乙", {tree.native_at("also-missing")}, {}, false},
                             {"丙", {tree.native_at("three")}, {}, false}}};
    }

    std::vector<FileEntry> expected() const {
        const std::string one = tree.native_at("one");
        return {{join_path(one, "a.tmp"), "a.tmp", 10},
                {join_path(join_path(one, "sub"), "B.TMP"), "B.TMP", 20},
                {join_path(tree.native_at("three"), "c.tmp"), "c.tmp", 40}};
    }
};

TEST(ScanCategory, CountsEachSubcategoryAndKeepsTheFilesInOrder) {
    ThreeSubcategories fixture;
    std::vector<std::uint64_t> after_folders;
    CategoryScanHooks hooks;
    hooks.folder_done = [&](std::uint64_t files) { after_folders.push_back(files); };
    const CategoryScan scan = scan_category(fixture.category, hooks);

    EXPECT_EQ(scan.result.files.entries(), fixture.expected());
    EXPECT_EQ(scan.result.count, 3u);
    EXPECT_EQ(scan.result.total_size, 70u);
    EXPECT_EQ(scan.result.subcategory_files, (std::vector<std::uint64_t>{2, 0, 1}));
    EXPECT_EQ(scan.stats, (std::vector<SubcategoryStat>{{"甲", 30}, {"乙", 0}, {"丙", 40}}));
    EXPECT_TRUE(scan.exists);
    EXPECT_EQ(after_folders, (std::vector<std::uint64_t>{0, 2, 2, 3}));  // one call per folder
}

// A pattern's folders are looked for at every scan of the same catalogue: a
// profile made after the catalogue was built (after the program started) is
// found by the next scan, one gone since is not looked for.
TEST(ScanCategory, LooksForItsPatternsFoldersAtEveryScan) {
    TempTree tree;
    tree.file("User Data/Default/Cache/a.tmp", 1);
    Subcategory caches{"缓存", {}, {}, false};
    caches.patterns = {{tree.native_at("User Data"), join_path("*", "Cache")}};
    const Category category{"k", "类别", "", "", "", {}, {caches}};
    EXPECT_EQ(scan_category(category).result.count, 1u);
    tree.file("User Data/Profile 1/Cache/b.tmp", 2);
    const CategoryScan later = scan_category(category);
    EXPECT_EQ(later.result.count, 2u);
    EXPECT_EQ(later.stats, (std::vector<SubcategoryStat>{{"缓存", 3}}));
    std::filesystem::remove_all(tree.at("User Data/Default"));
    EXPECT_EQ(scan_category(category).result.total_size, 2u);
}

TEST(ScanCategory, StreamedFilesAreTheKeptOnesWithTheirSubcategory) {
    ThreeSubcategories fixture;
    std::vector<std::size_t> subcategories;
    std::vector<FileEntry> streamed;
    CategoryScanHooks hooks;
    hooks.on_file = [&](std::size_t sub, std::string_view path, std::uint64_t size) {
        subcategories.push_back(sub);
        const std::string text(path);
        streamed.push_back({text, text.substr(text.find_last_of("/\\") + 1), size});
    };
    const CategoryScan scan = scan_category(fixture.category, hooks);

    EXPECT_EQ(streamed, fixture.expected());
    EXPECT_EQ(subcategories, (std::vector<std::size_t>{0, 0, 2}));
    EXPECT_TRUE(scan.result.files.empty()) << "handed out, not kept";
    EXPECT_EQ(scan.result.count, 3u);
    EXPECT_EQ(scan.result.total_size, 70u);
    EXPECT_EQ(scan.result.subcategory_files, (std::vector<std::uint64_t>{2, 0, 1}));
    EXPECT_EQ(scan.stats, (std::vector<SubcategoryStat>{{"甲", 30}, {"乙", 0}, {"丙", 40}}));
}

TEST(ScanCategory, ExistsOnlyWhenOneOfItsFoldersIsAFolder) {
    TempTree tree;
    tree.file("a-file", 5);
    Category category{
        "k", "n", "", "", "", {}, {{"s", {tree.native_at("missing"), tree.native_at("a-file")}, {}, false}}};
    EXPECT_FALSE(scan_category(category).exists);
    category.subcategories.push_back({"t", {}, {}, false});
    EXPECT_FALSE(scan_category(category).exists) << "a subcategory without folders";
    tree.folder("empty");
    category.subcategories.push_back({"u", {tree.native_at("empty")}, {}, false});
    const CategoryScan scan = scan_category(category);
    EXPECT_TRUE(scan.exists);
    EXPECT_EQ(scan.result.count, 0u);
    EXPECT_EQ(scan.result.subcategory_files, (std::vector<std::uint64_t>{0, 0, 0}));
}

TEST(ScanCategory, AStopEndsTheWalkBeforeTheNextFolder) {
    ThreeSubcategories fixture;
    std::stop_source stop;
    CategoryScanHooks hooks;
    hooks.stop = stop.get_token();
    hooks.folder_done = [&](std::uint64_t files) {
        if (files > 0) stop.request_stop();
    };
    const CategoryScan scan = scan_category(fixture.category, hooks);
    EXPECT_EQ(scan.result.count, 2u);
    EXPECT_EQ(scan.result.subcategory_files, (std::vector<std::uint64_t>{2, 0, 0}));
    EXPECT_EQ(scan.stats.size(), 3u);
}

// Memory may run out at any point: the result is then what was walked,
// with counts that match its list.
TEST(ScanCategory, OutOfMemoryGivesWhatWasWalkedWithMatchingCounts) {
    ThreeSubcategories fixture;
    const std::size_t full = fixture.expected().size();
    std::size_t partial = 0;
    for (long fail_after = 0;; ++fail_after) {
        ASSERT_LT(fail_after, 100000) << "never completes";
        CategoryScan cut;
        bool ran_out = false;
        {
            testing::FailAllocationsAfter failing(fail_after);
            cut = scan_category(fixture.category);
            ran_out = testing::allocations_left.load() < 0;
        }
        const std::vector<std::uint64_t>& counts = cut.result.subcategory_files;
        EXPECT_EQ(cut.result.count, cut.result.files.size()) << fail_after;
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), std::uint64_t{0}), cut.result.count)
            << fail_after;
        EXPECT_EQ(cut.result.total_size, cut.result.files.total_size()) << fail_after;
        if (!ran_out) {
            EXPECT_EQ(cut.result.count, full);
            break;
        }
        if (cut.result.count < full) ++partial;
    }
    EXPECT_GT(partial, 0u);
}

}  // namespace
}  // namespace kestrune
