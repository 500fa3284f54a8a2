#include <gtest/gtest.h>

#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

#include "scanner.h"
#include "stream_walk.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

std::vector<FileEntry> streamed(const std::string& root, const std::vector<std::string>& extensions,
                                unsigned threads, std::stop_token stop = {}) {
    std::vector<FileEntry> files;
    stream_directory(
        root, extensions,
        [&](std::string_view path, std::uint64_t size) {
            files.push_back(FileEntry{std::string(path), {}, size});
        },
        stop, threads);
    return files;
}

std::vector<FileEntry> scanned(const std::string& root, const std::vector<std::string>& extensions) {
    std::vector<FileEntry> files = scan_directory(root, extensions).entries();
    for (FileEntry& file : files) file.name.clear();
    return files;
}

// Wide and deep enough that helper threads start (over a thousand entries)
// and list folders ahead of the caller, with files in folders at every depth.
void fill_tree(TempTree& tree) {
    for (int a = 0; a < 6; ++a) {
        std::string top = "t";  // built step by step: GCC 12 warns wrongly on "t" + std::to_string(a)
        top += std::to_string(a);
        top += "/";
        tree.file(top + "top.tmp", static_cast<std::uintmax_t>(a));
        for (int b = 0; b < 8; ++b) {
            std::string mid = top;
            mid += "m";
            mid += std::to_string(b);
            mid += "/";
            for (int f = 0; f < 30; ++f) {
                std::string name = mid;
                name += "f";
                name += std::to_string(f);
                name += f % 3 == 0 ? ".TMP" : ".dat";
                tree.file(name, static_cast<std::uintmax_t>(f));
            }
            if (b % 3 == 0) tree.file(mid + "deep/er/x.tmp", 7);
            if (b == 5) tree.folder(mid + "empty");
        }
    }
    tree.file("文件夹/文件.log", 3);
}

TEST(StreamDirectory, HandsOutWhatTheScanFindsInTheSameOrder) {
    TempTree tree;
    fill_tree(tree);
    for (const std::vector<std::string>& extensions :
         {std::vector<std::string>{}, std::vector<std::string>{".tmp", ".log"}}) {
        const std::vector<FileEntry> expected = scanned(tree.native_root(), extensions);
        ASSERT_GT(expected.size(), 100u);
        for (unsigned threads : {1u, 2u, 4u})
            EXPECT_EQ(streamed(tree.native_root(), extensions, threads), expected)
                << threads << " threads, " << extensions.size() << " suffixes";
    }
}

TEST(StreamDirectory, FindsNothingWhereTheScanFindsNothing) {
    TempTree tree;
    tree.file("a_file.tmp");
    tree.folder("empty");
    for (const std::string& root :
         {tree.native_at("missing"), tree.native_at("a_file.tmp"), tree.native_at("empty")})
        EXPECT_TRUE(streamed(root, {}, 2).empty()) << root;
}

#ifndef _WIN32
TEST(StreamDirectory, SkipsLinkedFoldersAndUnlistableOnesAsTheScanDoes) {
    TempTree tree;
    fill_tree(tree);
    tree.file("elsewhere/outside.tmp");
    ASSERT_TRUE(tree.folder_link("t1/link", tree.at("elsewhere")));
    ASSERT_TRUE(tree.file_link("t2/file_link.tmp", tree.at("elsewhere/outside.tmp")));
    fs::permissions(tree.at("t3/m2"), fs::perms::none);
    const std::vector<FileEntry> expected = scanned(tree.native_root(), {});
    const std::vector<FileEntry> got = streamed(tree.native_root(), {}, 2);
    fs::permissions(tree.at("t3/m2"), fs::perms::owner_all);
    EXPECT_EQ(got, expected);
}
#endif

TEST(StreamDirectory, AStopEndsTheWalkBeforeItsNextFolder) {
    TempTree tree;
    fill_tree(tree);
    const std::vector<FileEntry> all = scanned(tree.native_root(), {});

    std::stop_source stopped_before;
    stopped_before.request_stop();
    EXPECT_TRUE(streamed(tree.native_root(), {}, 2, stopped_before.get_token()).empty());

    // Stopped from inside the sink at the 40th file: that folder's files all
    // come, then nothing more, and what came is the start of the full walk.
    std::stop_source source;
    std::vector<FileEntry> got;
    stream_directory(
        tree.native_root(), {},
        [&](std::string_view path, std::uint64_t size) {
            got.push_back(FileEntry{std::string(path), {}, size});
            if (got.size() == 40) source.request_stop();
        },
        source.get_token(), 2);
    ASSERT_GE(got.size(), 40u);
    ASSERT_LT(got.size(), all.size());
    EXPECT_TRUE(std::equal(got.begin(), got.end(), all.begin()));
    const fs::path last_folder = testing::from_native(got.back().path).parent_path();
    EXPECT_NE(testing::from_native(all[got.size()].path).parent_path(), last_folder);
}

}  // namespace
}  // namespace kestrune
