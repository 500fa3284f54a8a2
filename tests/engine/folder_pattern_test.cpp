#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folder_pattern.h"
#include "path_join.h"
#include "scan_root.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

using testing::TempTree;

TEST(NamePattern, MatchesAStarAgainstAnyRunWithinTheName) {
    struct Case {
        const char* name;
        const char* pattern;
        bool fold_case;
        bool matches;
    };
    const Case cases[] = {
        {"Profile 1", "Profile *", false, true},
        {"Profile 12", "Profile *", false, true},
        {"Profile ", "Profile *", false, true},
        {"Profile", "Profile *", false, false},
        {"Default", "Profile *", false, false},
        {"profile 1", "Profile *", false, false},
        {"profile 1", "Profile *", true, true},
        {"thumbcache_256.db", "thumbcache_*.db", false, true},
        {"thumbcache_256.db-wal", "thumbcache_*.db", false, false},
        {"THUMBCACHE_IDX.DB", "thumbcache_*.db", true, true},
        {"Opera Stable", "Opera*Stable", false, true},
        {"Opera GX Stable", "Opera*Stable", false, true},
        {"Opera Stable Old", "Opera*Stable", false, false},
        {"abcabd", "a*bd", false, true},
        {"ab", "a*b*c", false, false},
        {"", "*", false, true},
        {"Cache", "Cache", false, true},
        {"Cache2", "Cache", false, false},
        {"缓存目录", "缓存*", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matches_name_pattern(c.name, c.pattern, c.fold_case), c.matches)
            << c.name << " ~ " << c.pattern << (c.fold_case ? " (any case)" : "");
}

std::vector<std::string> paths_of(const std::vector<ScanRoot>& roots) {
    std::vector<std::string> paths;
    for (const ScanRoot& root : roots) paths.push_back(root.path);
    return paths;
}

class FolderPatternTest : public ::testing::Test {
protected:
    std::string below(std::string relative) const {
        for (char& c : relative)
            if (c == '/') c = native_path_style == PathStyle::windows ? '\\' : '/';
        return relative;
    }
    std::string path(const std::string& relative) const { return tree.native_at(below(relative)); }

    TempTree tree;
};

TEST_F(FolderPatternTest, ExpandsEachStarToTheMatchingFoldersInNameOrder) {
    for (const char* profile : {"Default", "Profile 2", "Profile 10", "Guest Profile", "System Profile"})
        tree.folder(std::string("User Data/") + profile + "/Cache");
    tree.folder("User Data/Profile 3");         // no cache yet
    tree.file("User Data/Profile 4", 1);        // a file, not a profile
    tree.folder("User Data/Profile 5/Cache2");  // another name

    const FolderPattern pattern{path("User Data"), below("Profile */Cache")};
    EXPECT_EQ(paths_of(expand_pattern(pattern)),
              (std::vector<std::string>{join_path(path("User Data/Profile 10"), "Cache"),
                                        join_path(path("User Data/Profile 2"), "Cache")}));
    const FolderPattern every{path("User Data"), below("*/Cache")};
    EXPECT_EQ(expand_pattern(every).size(), 5u);
}

TEST_F(FolderPatternTest, NamesFilesOfAFolderWhenAskedTo) {
    tree.file("Explorer/thumbcache_32.db", 3);
    const std::vector<ScanRoot> roots =
        expand_pattern(FolderPattern{path(""), below("Explorer/thumbcache_*.db"), true});
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0], (ScanRoot{path("Explorer"), true, "thumbcache_*.db", path(""), {"Explorer"}}));
    // A plain name below the base names one file.
    EXPECT_EQ(expand_pattern(FolderPattern{path("Explorer"), "MEMORY.DMP", true}),
              (std::vector<ScanRoot>{{path("Explorer"), true, "MEMORY.DMP"}}));
}

TEST_F(FolderPatternTest, MatchesNothingWhereTheBaseOrAFolderIsMissing) {
    tree.folder("User Data/Default/Cache");
    EXPECT_TRUE(expand_pattern(FolderPattern{path("Missing"), below("*/Cache")}).empty());
    EXPECT_TRUE(expand_pattern(FolderPattern{path("User Data"), below("*/Code Cache")}).empty());
    EXPECT_TRUE(expand_pattern(FolderPattern{path("User Data/Default/Cache/x"), "*"}).empty());
}

TEST_F(FolderPatternTest, ABaseWithAStarInItsNameIsTakenAsItIs) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names cannot hold *";
#else
    tree.folder("a*b/Profile 1/Cache");
    tree.folder("aXb/Profile 1/Cache");
    EXPECT_EQ(paths_of(expand_pattern(FolderPattern{path("a*b"), below("Profile */Cache")})),
              std::vector<std::string>{path("a*b/Profile 1/Cache")});
#endif
}

TEST_F(FolderPatternTest, NeverGoesThroughALink) {
    TempTree outside;
    outside.folder("Cache");
    outside.folder("Profile 8/Cache");
    tree.folder("User Data/Profile 1/Cache");
    tree.folder("User Data/Profile 2");
    if (!tree.folder_link("User Data/Profile 9", outside.root()) ||
        !tree.folder_link("User Data/Profile 2/Cache", outside.at("Cache")) ||
        !tree.folder_link("User Data/Linked", outside.root()))
        GTEST_SKIP() << "no links here";
    EXPECT_EQ(paths_of(expand_pattern(FolderPattern{path("User Data"), below("Profile */Cache")})),
              std::vector<std::string>{path("User Data/Profile 1/Cache")});
    EXPECT_TRUE(expand_pattern(FolderPattern{path("User Data"), below("Linked/Profile */Cache")}).empty());
}

TEST_F(FolderPatternTest, ASubcategorySearchesItsPathsThenItsPatterns) {
    tree.folder("b/Profile 1/x");
    tree.folder("b/Profile 2/x");
    Subcategory sub{
        "s", {path("a"), path("missing")}, {}, false, {FolderPattern{path("b"), below("Profile */x")}}};
    EXPECT_EQ(
        paths_of(subcategory_roots(sub)),
        (std::vector<std::string>{path("a"), path("missing"), path("b/Profile 1/x"), path("b/Profile 2/x")}));
}

TEST(SuffixRule, IsTheSubcategorysOwnWhereItHasOne) {
    Category category{"k", "n", "", "", "", {".tmp"}, {}};
    category.subcategories.push_back(Subcategory{"category's", {}, {}});
    category.subcategories.push_back(
        Subcategory{"every file", {}, {}, false, {}, std::vector<std::string>{}});
    EXPECT_EQ(suffix_rule(category, category.subcategories[0]), std::vector<std::string>{".tmp"});
    EXPECT_TRUE(suffix_rule(category, category.subcategories[1]).empty());
}

TEST(ScanRoot, TakesOnlyTheMatchingRegularFilesOfAFilesRoot) {
    TempTree tree;
    tree.file("Explorer/thumbcache_96.db", 96);
    tree.file("Explorer/thumbcache_32.db", 32);
    tree.file("Explorer/iconcache_16.db", 16);
    tree.file("Explorer/thumbcache_x.txt", 5);
    tree.folder("Explorer/thumbcache_dir.db");
    tree.file("Explorer/Sub/thumbcache_1.db", 1);
    TempTree outside;
    const bool linked = tree.file_link("Explorer/thumbcache_link.db", outside.file("target.db", 7));
    const ScanRoot root{tree.native_at("Explorer"), true, "thumbcache_*.db"};

    const FileList files = scan_root(root, {});
    ASSERT_EQ(files.size(), 2u) << (linked ? "with a link" : "without a link");
    EXPECT_EQ(files.path(0), join_path(root.path, "thumbcache_32.db"));
    EXPECT_EQ(files.file_size(0), 32u);
    EXPECT_EQ(files.path(1), join_path(root.path, "thumbcache_96.db"));
    EXPECT_EQ(files.file_size(1), 96u);
    // The suffix rule still applies, and a missing folder gives nothing.
    EXPECT_TRUE(scan_root(root, {".tmp"}).empty());
    EXPECT_TRUE(scan_root(ScanRoot{tree.native_at("Missing"), true, "*"}, {}).empty());

    std::vector<std::string> streamed;
    stream_root(root, {}, [&](std::string_view path, std::uint64_t) { streamed.emplace_back(path); });
    EXPECT_EQ(streamed, (std::vector<std::string>{files.path(0), files.path(1)}));
}

}  // namespace
}  // namespace kestrune
