#include <gtest/gtest.h>

#include "file_list.h"
#include "printers.h"
#include "path_join.h"

namespace kestrune {
namespace {

FileList sample(const std::string& root) {
    FileList list;
    const auto top = list.add_root(root);
    list.add_file(top, "a.tmp", 10);
    const auto sub = list.add_folder(top, "sub");
    const auto deeper = list.add_folder(sub, "深");
    list.add_file(deeper, "b.log", 20);
    list.add_file(sub, "c.old", 30);
    return list;
}

TEST(FileList, BuildsPathsFromTheFolderChain) {
    const FileList list = sample("root");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (FileEntry{join_path("root", "a.tmp"), "a.tmp", 10}));
    EXPECT_EQ(list[1].path, join_path(join_path(join_path("root", "sub"), "深"), "b.log"));
    EXPECT_EQ(list[2].path, join_path(join_path("root", "sub"), "c.old"));
    EXPECT_EQ(list.name(1), "b.log");
    EXPECT_EQ(list.file_size(2), 30u);
    EXPECT_EQ(list.total_size(), 60u);
}

TEST(FileList, RootKeepsItsTrailingSeparator) {
    const FileList list = sample("root/");
    EXPECT_EQ(list[0].path, "root/a.tmp");
}

TEST(FileList, AppendKeepsOrderAndPaths) {
    FileList joined = sample("one");
    const FileList other = sample("two");
    joined.append(other);
    std::vector<FileEntry> expected = sample("one").entries();
    for (const FileEntry& entry : other.entries()) expected.push_back(entry);
    EXPECT_EQ(joined.entries(), expected);
    EXPECT_EQ(joined.folder_name(joined.folder_of(3)), "two");
    EXPECT_EQ(joined.folder_parent(joined.folder_of(3)), FileList::no_folder);
}

TEST(FileList, AppendingToAnEmptyListTakesTheOther) {
    FileList joined;
    joined.append(sample("one"));
    joined.append(sample("two"));
    std::vector<FileEntry> expected = sample("one").entries();
    for (const FileEntry& entry : sample("two").entries()) expected.push_back(entry);
    EXPECT_EQ(joined.entries(), expected);
}

TEST(FileList, AppendIfCopiesTheChosenEntriesWithTheirRoots) {
    FileList source = sample("one");
    source.append(sample("two"));
    FileList chosen;
    chosen.append_if(source, [](std::size_t i) { return i == 1 || i == 3 || i == 5; });
    const std::vector<FileEntry> all = source.entries();
    EXPECT_EQ(chosen.entries(), (std::vector<FileEntry>{all[1], all[3], all[5]}));
    // Each entry still knows the folder its walk started from.
    auto root_of = [&](std::size_t i) {
        auto at = chosen.folder_of(i);
        while (chosen.folder_parent(at) != FileList::no_folder) at = chosen.folder_parent(at);
        return std::string(chosen.folder_name(at));
    };
    EXPECT_EQ(root_of(0), "one");
    EXPECT_EQ(root_of(1), "two");
    EXPECT_EQ(root_of(2), "two");
    // Folders nobody chose are not copied.
    EXPECT_EQ(chosen.folder_count(), 5u);
}

TEST(FileList, EmptyListsStayEmpty) {
    FileList list;
    list.append(FileList{});
    list.append_if(sample("x"), [](std::size_t) { return false; });
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.total_size(), 0u);
}

}  // namespace
}  // namespace kestrune
