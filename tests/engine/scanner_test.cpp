#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "path_join.h"
#include "printers.h"
#include "reference_walk.h"
#include "scanner.h"
#include "temp_tree.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "privilege.h"
#endif

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using testing::native;
using testing::TempTree;

const std::vector<std::string> every_file;
const std::vector<std::string> temp_suffixes = {".tmp", ".log"};

std::vector<std::string> paths_of(const FileList& list) {
    std::vector<std::string> paths;
    for (const FileEntry& entry : list.entries()) paths.push_back(entry.path);
    return paths;
}

TEST(ScanDirectory, WalksInPreOrderWithFilesBeforeSubfolders) {
    TempTree tree;
    for (const char* file : {"top1.tmp", "top2.tmp", "a/a1.tmp", "a/a2.tmp", "a/deep/x/d.tmp", "b/b1.tmp",
                             "c/c1.tmp", "a/z.tmp", "empty/.keep/k.tmp"})
        tree.file(file);
    tree.folder("nothing/here");
    const std::vector<FileEntry> expected = testing::ReferenceWalk(false).run(tree.root()).files;
    ASSERT_EQ(expected.size(), 9u);
    EXPECT_EQ(scan_directory(tree.native_root(), every_file).entries(), expected);
}

TEST(ScanDirectory, KeepsSizesAndNames) {
    TempTree tree;
    tree.file("d/一个文件.tmp", 1234);
    tree.file("empty.tmp", 0);
    const FileList found = scan_directory(tree.native_root(), every_file);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (FileEntry{tree.native_at("empty.tmp"), "empty.tmp", 0}));
    EXPECT_EQ(found[1], (FileEntry{join_path(join_path(tree.native_root(), "d"), "一个文件.tmp"),
                                   "一个文件.tmp", 1234}));
}

TEST(ScanDirectory, FiltersByTheNameAloneNeverTheFolder) {
    TempTree tree;
    tree.file("x.tmp/inside.txt");
    tree.file("x.tmp/INSIDE.LOG");
    tree.file("a.tmp.txt");
    tree.file(".log");
    tree.file("notes.tmpx");
    const FileList found = scan_directory(tree.native_root(), temp_suffixes);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < found.size(); ++i) names.emplace_back(found.name(i));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".log", "INSIDE.LOG"}));
}

TEST(ScanDirectory, FindsNothingWhereThereIsNoFolder) {
    TempTree tree;
    tree.file("plain.tmp");
    EXPECT_TRUE(scan_directory(tree.native_at("missing"), every_file).empty());
    EXPECT_TRUE(scan_directory(tree.native_at("plain.tmp"), every_file).empty());
    EXPECT_TRUE(scan_directory("", every_file).empty());
}

TEST(ScanDirectory, RootPathIsKeptAsWritten) {
    TempTree tree;
    tree.file("f.tmp");
    const std::string with_separator =
        tree.native_root() + (native_path_style == PathStyle::windows ? "\\" : "/");
    EXPECT_EQ(paths_of(scan_directory(with_separator, every_file)),
              std::vector<std::string>{with_separator + "f.tmp"});
}

TEST(ScanDirectory, KeepsEveryNameAsTheSystemSpellsIt) {
    TempTree tree;
    const std::vector<std::string> names = {"中文名.tmp", "emoji\U0001F5D1\uFE0F.tmp", "\u202Egnp.tmp",
                                            "space .tmp"};
    for (const std::string& name : names) tree.file(name);
    const FileList found = scan_directory(tree.native_root(), every_file);
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < found.size(); ++i) listed.emplace_back(found.name(i));
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

TEST(ScanDirectory, ListsLinksToFilesAndNeverEntersLinksToFolders) {
    TempTree tree;
    TempTree outside;
    outside.file("secret/s.tmp", 7);
    outside.file("target.tmp", 42);
    tree.file("own.tmp", 1);
    if (!tree.folder_link("folder-link", outside.at("secret")))
        GTEST_SKIP() << "this system cannot make symbolic links";
    ASSERT_TRUE(tree.file_link("file-link.tmp", outside.at("target.tmp")));
    ASSERT_TRUE(tree.file_link("dangling.tmp", outside.at("missing.tmp")));
    // A loop back to the root ends at once.
    ASSERT_TRUE(tree.folder_link("loop", tree.root()));

    const FileList found = scan_directory(tree.native_root(), every_file);
    std::vector<FileEntry> entries = found.entries();
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
    EXPECT_EQ(entries, (std::vector<FileEntry>{{tree.native_at("file-link.tmp"), "file-link.tmp", 42},
                                               {tree.native_at("own.tmp"), "own.tmp", 1}}));
}

#ifndef _WIN32
TEST(ScanDirectory, KeepsNamesThatAreNotUtf8) {
    TempTree tree;
    // Byte 0xFF, and the character U+FFFD that displays the same: two files.
    tree.file("\xFF.tmp", 1);
    tree.file("\xEF\xBF\xBD.tmp", 2);
    const FileList found = scan_directory(tree.native_root(), temp_suffixes);
    std::vector<FileEntry> entries = found.entries();
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.size < b.size; });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "\xFF.tmp");
    EXPECT_EQ(entries[0].path, tree.native_root() + "/\xFF.tmp");
    EXPECT_EQ(entries[1].name, "\xEF\xBF\xBD.tmp");
}

// Builds folders one level at a time: the whole path is too long for one call.
void make_deep_file(const std::string& root, const std::vector<std::string>& folders,
                    const std::string& name) {
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
    for (const std::string& folder : folders) {
        ASSERT_EQ(::mkdirat(fd, folder.c_str(), 0700), 0);
        const int next = ::openat(fd, folder.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    const int file = ::openat(fd, name.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_EQ(::write(file, "abc", 3), 3);
    ::close(file);
    ::close(fd);
}

TEST(ScanDirectory, WalksPathsLongerThanTheSystemLimit) {
    TempTree tree;
    std::vector<std::string> folders;
    std::string relative;
    for (int depth = 0; depth < 24; ++depth) {
        // Made in place: GCC 12 at -O3 raises a false -Warray-bounds on a
        // pushed temporary here.
        folders.emplace_back(200, char('a' + depth));
        relative += folders.back();
        relative += '/';
    }
    make_deep_file(tree.native_root(), folders, "deep.tmp");
    const FileList found = scan_directory(tree.native_root(), every_file);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_GT(found[0].path.size(), 4096u);
    EXPECT_EQ(found[0].path, tree.native_root() + "/" + relative + "deep.tmp");
}

TEST(UnprivilegedScanDirectory, SkipsAFolderThatCannotBeListed) {
    KESTRUNE_REQUIRE_UNPRIVILEGED();
    TempTree tree;
    tree.file("a/seen.tmp");
    tree.file("locked/hidden.tmp");
    tree.file("locked/below/hidden2.tmp");
    tree.file("z/seen2.tmp");
    ASSERT_EQ(::chmod(tree.at("locked").c_str(), 0300), 0);
    std::vector<std::string> names;
    const FileList found = scan_directory(tree.native_root(), every_file);
    for (std::size_t i = 0; i < found.size(); ++i) names.emplace_back(found.name(i));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"seen.tmp", "seen2.tmp"}));
}
#endif

}  // namespace
}  // namespace kestrune
