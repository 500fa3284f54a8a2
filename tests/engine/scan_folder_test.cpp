#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "os_scan.h"
#include "temp_tree.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kestrune::os {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

std::vector<std::string> names_in(ScanFolder& folder) {
    Listing listing;
    EXPECT_TRUE(folder.list(listing));
    std::vector<std::string> names;
    for (const ListedEntry& entry : listing.entries) names.emplace_back(listing.name(entry));
    std::sort(names.begin(), names.end());
    return names;
}

// A folder is listed through what was opened, not looked up again by its
// path: a folder swapped after it was opened (for another folder here; for
// a junction or link in an attack) cannot change what the walk sees.
TEST(ScanFolder, ListsTheFolderItOpenedWhateverItsPathLeadsToNow) {
    TempTree tree;
    tree.file("a/original.tmp", 5);
    tree.file("a/deeper/inner.tmp", 6);
    std::optional<ScanFolder> root = ScanFolder::open_root(tree.native_root());
    ASSERT_TRUE(root);
    std::optional<ScanFolder> opened = root->open_child("a");
    ASSERT_TRUE(opened);
    fs::rename(tree.at("a"), tree.at("moved"));
    tree.file("a/impostor.tmp", 7);
    tree.file("a/deeper/impostor2.tmp", 8);

    EXPECT_EQ(names_in(*opened), (std::vector<std::string>{"deeper", "original.tmp"}));
#ifdef _WIN32
    // Wine looks up a name inside an open folder by the folder's old path;
    // Windows, like Linux, inside the folder itself.
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        GTEST_SKIP() << "Wine opens names relative to a folder's path, not to the folder";
#endif
    const std::optional<EntryStat> original = opened->stat("original.tmp", false);
    ASSERT_TRUE(original);
    EXPECT_EQ(original->kind, EntryKind::file);
    EXPECT_EQ(original->size, 5u);
    EXPECT_FALSE(opened->stat("impostor.tmp", false));
    std::optional<ScanFolder> deeper = opened->open_child("deeper");
    ASSERT_TRUE(deeper);
    EXPECT_EQ(names_in(*deeper), (std::vector<std::string>{"inner.tmp"}));
}

TEST(ScanFolder, OpensOnlyRealSubfolders) {
    TempTree tree;
    tree.file("plain.tmp");
    tree.folder("sub");
    std::optional<ScanFolder> root = ScanFolder::open_root(tree.native_root());
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->open_child("sub"));
    EXPECT_FALSE(root->open_child("plain.tmp"));
    EXPECT_FALSE(root->open_child("missing"));
    EXPECT_FALSE(ScanFolder::open_root(tree.native_at("plain.tmp")));
    if (tree.folder_link("link", tree.at("sub"))) {
        EXPECT_FALSE(root->open_child("link"));
    }
}

}  // namespace
}  // namespace kestrune::os
