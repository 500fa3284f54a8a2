// What the rows that name parts of a cache folder leave of it: taken once,
// never what they take, nor what a cache folder holds that is not made again.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cache_rest.h"
#include "folder_pattern.h"
#include "path_join.h"
#include "scan_root.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

using testing::TempTree;

TEST(CacheRestPlaces, AreComparedNameByName) {
    struct Case {
        const char* path;
        const char* pattern;
        bool at_or_below;
        bool leads_into;
    };
    const Case cases[] = {
        {"/h/.cache/pip", "/h/.cache/pip", true, false},
        {"/h/.cache/pip/http/a", "/h/.cache/pip", true, false},
        {"/h/.cache/pip/", "/h/.cache/pip", true, false},
        {"/h/.cache/pipx", "/h/.cache/pip", false, false},
        {"/h/.cache/pi", "/h/.cache/pip", false, false},
        {"/h/.cache", "/h/.cache/pip", false, true},
        {"/h", "/h/.cache/pip", false, true},
        {"/h/.cache/JetBrains", "/h/.cache/JetBrains/*/caches", false, true},
        {"/h/.cache/JetBrains/Idea2024", "/h/.cache/JetBrains/*/caches", false, true},
        {"/h/.cache/JetBrains/Idea2024/caches/x", "/h/.cache/JetBrains/*/caches", true, false},
        {"/h/.cache/JetBrains/Idea2024/LocalHistory", "/h/.cache/JetBrains/*/caches", false, false},
        // A `*` stands within one name, never for several.
        {"/h/.cache/JetBrains/a/b/caches", "/h/.cache/JetBrains/*/caches", false, false},
        {"/h/.cache/Google/AndroidStudio2024.1", "/h/.cache/Google/AndroidStudio*", true, false},
        {"/h/.cache/Google/Chrome", "/h/.cache/Google/AndroidStudio*", false, false},
        {"/h/.cache/other", "/h/.cache/pip", false, false},
        // Files named by a pattern of files.
        {"/var/log/journal/m/system@1.journal", "/var/log/journal/*/*@*.journal", true, false},
        {"/var/log/journal/m/system.journal", "/var/log/journal/*/*@*.journal", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(path_is_at_or_below(c.path, c.pattern, PathStyle::posix), c.at_or_below)
            << c.path << " " << c.pattern;
        EXPECT_EQ(path_leads_into(c.path, c.pattern, PathStyle::posix), c.leads_into)
            << c.path << " " << c.pattern;
    }
    // On Windows names are compared without regard to case, with either separator.
    EXPECT_TRUE(
        path_is_at_or_below("C:\\Users\\u\\Cache\\PIP\\x", "c:/users/u/cache/pip", PathStyle::windows));
    EXPECT_FALSE(path_is_at_or_below("/h/.cache/PIP/x", "/h/.cache/pip", PathStyle::posix));
    EXPECT_TRUE(path_leads_into("C:\\Users\\U", "c:\\users\\u\\Cache\\pip", PathStyle::windows));
}

class CacheRest : public ::testing::Test {
protected:
    // The files the places of a cache_rest pattern over `below` (below the
    // fixture) take, each relative to the fixture; a file taken twice fails.
    std::set<std::string> taken(const std::string& below, const std::vector<std::string>& elsewhere) {
        std::vector<std::string> native_elsewhere;
        for (const std::string& place : elsewhere) native_elsewhere.push_back(in_tree(place));
        FolderPattern pattern{tree.native_root(), below, false, PatternRule::cache_rest, native_elsewhere};
        std::set<std::string> files;
        const std::string root = tree.native_root();
        for (const ScanRoot& place : expand_pattern(pattern)) {
            const FileList found = scan_root(place, {});
            for (std::size_t i = 0; i < found.size(); ++i) {
                std::string path = found.path(i).substr(root.size() + 1);
                for (char& c : path)
                    if (c == '\\') c = '/';
                EXPECT_TRUE(files.insert(path).second) << path << " twice";
            }
        }
        return files;
    }

    std::string in_tree(const std::string& relative) const {
        std::string path = relative;
        if (native_path_style == PathStyle::windows)
            for (char& c : path)
                if (c == '/') c = '\\';
        return join_path(tree.native_root(), path);
    }

    TempTree tree;
};

TEST_F(CacheRest, TakesWhatTheOtherRowsLeaveOnce) {
    for (const char* file :
         {// Named by other rows, whole or in part.
          ".cache/google-chrome/Default/Cache/f_1", ".cache/spotify/Data/a.file",
          ".cache/JetBrains/Idea2024/caches/x", ".cache/tools/Idea2024/caches/c",
          // Left to this row.
          ".cache/fontconfig/a-le64.cache-9", ".cache/app/deep/er/x", ".cache/stray.bin",
          ".cache/spotify/Browser/b", ".cache/spotify/offline.bnk", ".cache/tools/Idea2024/log/l",
          ".cache/tools/top.txt", ".cache/huggingface/hub/models--m/blob",
          // Kept: what a cache folder holds that is not made again, and databases.
          ".cache/ibus/libpinyin/user.conf", ".cache/obexd/photo.jpg", ".cache/doc/by-app/x",
          ".cache/JetBrains/Idea2024/LocalHistory/changes", ".cache/JetBrains/Idea2024/tmp/t",
          ".cache/Google/AndroidStudio2024.1/LocalHistory/h", ".cache/rclone/vfs/remote/unsent.txt",
          ".cache/pypoetry/virtualenvs/proj-py3.12/bin/python", ".cache/huggingface/token",
          ".cache/huggingface/stored_tokens", ".cache/sessions/xfce4-session-host:0",
          ".cache/wallpaper/chosen.jpg", ".cache/tracker3/files/meta.db", ".cache/spotify/index.db",
          ".cache/app/IndexedDB/x.ldb",
          // Beside the cache folder.
          ".config/app/settings.json"})
        tree.file(file);
    tree.file(".cache/pypoetry/cache/repositories/pypi/x");
    const std::set<std::string> files =
        taken(".cache", {".cache/google-chrome", ".cache/spotify/Data", ".cache/JetBrains/*/caches",
                         ".cache/tools/*/caches", ".config"});
    EXPECT_EQ(files, (std::set<std::string>{
                         ".cache/app/deep/er/x", ".cache/fontconfig/a-le64.cache-9",
                         ".cache/huggingface/hub/models--m/blob", ".cache/pypoetry/cache/repositories/pypi/x",
                         ".cache/spotify/Browser/b", ".cache/spotify/offline.bnk", ".cache/stray.bin",
                         ".cache/tools/Idea2024/log/l", ".cache/tools/top.txt"}));
}

TEST_F(CacheRest, TakesNothingOfACacheFolderAnotherRowTakesWhole) {
    tree.file("snap/zoom-client/common/.cache/z");
    tree.file("snap/spotify/common/.cache/s");
    tree.file("snap/spotify/common/.config/c");
    EXPECT_EQ(taken("snap/*/*/.cache", {"snap/zoom-client/common/.cache"}),
              (std::set<std::string>{"snap/spotify/common/.cache/s"}));
    EXPECT_TRUE(taken("snap/*/*/.cache", {"snap"}).empty());
}

TEST_F(CacheRest, FindsEachAppsCacheFolderWhenAScanStarts) {
    tree.file(".var/app/org.gimp.GIMP/cache/gegl-0.4/swap");
    tree.file(".var/app/org.gimp.GIMP/config/GIMP/gimprc");
    tree.file(".var/app/org.gimp.GIMP/data/x");
    tree.file(".var/app/com.google.Chrome/cache/google-chrome/Default/Cache/f");
    tree.file(".var/app/com.google.Chrome/cache/fontconfig/f");
    const std::vector<std::string> elsewhere = {".var/app/com.google.Chrome/cache/google-chrome"};
    EXPECT_EQ(taken(".var/app/*/cache", elsewhere),
              (std::set<std::string>{".var/app/com.google.Chrome/cache/fontconfig/f",
                                     ".var/app/org.gimp.GIMP/cache/gegl-0.4/swap"}));
    tree.file(".var/app/org.new.App/cache/n");
    EXPECT_TRUE(taken(".var/app/*/cache", elsewhere).contains(".var/app/org.new.App/cache/n"));
    // What a cache folder keeps is kept in each app's cache folder too.
    tree.file(".var/app/com.jetbrains.PyCharm/cache/JetBrains/PyCharm2024/LocalHistory/h");
    EXPECT_FALSE(taken(".var/app/*/cache", elsewhere)
                     .contains(".var/app/com.jetbrains.PyCharm/cache/JetBrains/PyCharm2024/LocalHistory/h"));
}

TEST_F(CacheRest, TakesTheFilesBesideALeftFileByTheirOwnNames) {
    // With a database beside them the files are named one by one, so that
    // one added later (a database, say) is not taken unseen.
    tree.file(".cache/a.bin");
    tree.file(".cache/b.bin");
    tree.file(".cache/event-sound-cache.tdb.db");
    FolderPattern pattern{tree.native_root(), ".cache", false, PatternRule::cache_rest, {}};
    std::vector<std::string> names;
    for (const ScanRoot& place : expand_pattern(pattern)) {
        EXPECT_TRUE(place.files);
        names.push_back(place.file_pattern);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a.bin", "b.bin"}));
    std::filesystem::remove(tree.at(".cache/event-sound-cache.tdb.db"));
    const std::vector<ScanRoot> places = expand_pattern(pattern);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].file_pattern, "*");
}

#ifndef _WIN32
TEST_F(CacheRest, FollowsNoLink) {
    TempTree outside;
    outside.file("precious/file.txt");
    outside.file("single.txt");
    tree.file(".cache/own/x");
    ASSERT_TRUE(tree.folder_link(".cache/linked", outside.at("precious")));
    ASSERT_TRUE(tree.file_link(".cache/linked-file", outside.at("single.txt")));
    // A left part below the link would have it looked into: it is not.
    EXPECT_EQ(taken(".cache", {".cache/linked/other"}), (std::set<std::string>{".cache/own/x"}));
    tree.file("snap/app/1/.cache/r");
    ASSERT_TRUE(tree.folder_link("snap/app/current", tree.at("snap/app/1")));
    EXPECT_EQ(taken("snap/*/*/.cache", {}), (std::set<std::string>{"snap/app/1/.cache/r"}));
}
#endif

}  // namespace
}  // namespace kestrune
