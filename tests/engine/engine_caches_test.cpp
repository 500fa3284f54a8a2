// Caches of programs built on Chromium, found by their format; databases
// never listed; old temporary files of any name.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue.h"
#include "category_scan.h"
#include "database_names.h"
#include "engine_caches.h"
#include "leftover_search.h"
#include "fake_env.h"
#include "folder_pattern.h"
#include "path_join.h"
#include "scan_root.h"
#include "found_paths.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

using testing::TempTree;

// Writes `bytes` at `relative`, then padding, as a cache's files begin.
void write_bytes(TempTree& tree, const std::string& relative, const std::string& bytes) {
    tree.file(relative, 0);
    std::ofstream out(tree.at(relative), std::ios::binary);
    out << bytes << std::string(60, 'x');
}

const std::string index_magic("\xC3\xCA\x03\xC1", 4);
const std::string block_magic("\xC3\xCA\x04\xC1", 4);
const std::string simple_magic("\x6F\x79\x20\x72\x65\x74\x6E\x65", 8);

void blockfile_cache(TempTree& tree, const std::string& folder) {
    write_bytes(tree, folder + "/index", index_magic);
    for (const char* data : {"data_0", "data_1", "data_2", "data_3"})
        write_bytes(tree, folder + "/" + data, block_magic);
    tree.file(folder + "/f_000001", 500);
}

void simple_cache(TempTree& tree, const std::string& folder) {
    // The pickle's header (payload size, check sum) before the magic.
    write_bytes(tree, folder + "/index-dir/the-real-index", std::string(8, '\x01') + simple_magic);
    tree.file(folder + "/0123456789abcdef_0", 300);
}

TEST(DiskCache, IsToldByItsFilesFirstBytes) {
    struct Case {
        const char* what;
        void (*make)(TempTree&);
        bool cache;
    };
    const Case cases[] = {
        {"blockfile", [](TempTree& t) { blockfile_cache(t, "c"); }, true},
        {"simple, by its real index", [](TempTree& t) { simple_cache(t, "c"); }, true},
        {"simple, by its index", [](TempTree& t) { write_bytes(t, "c/index", simple_magic); }, true},
        {"empty", [](TempTree& t) { t.folder("c"); }, false},
        {"a data file missing",
         [](TempTree& t) {
             blockfile_cache(t, "c");
             std::filesystem::remove(t.at("c/data_3"));
         },
         false},
        {"a data file of another format",
         [](TempTree& t) {
             blockfile_cache(t, "c");
             write_bytes(t, "c/data_2", "SQLite format 3");
         },
         false},
        {"index of the block files' magic",
         [](TempTree& t) {
             blockfile_cache(t, "c");
             write_bytes(t, "c/index", block_magic);
         },
         false},
        {"the names alone",
         [](TempTree& t) {
             for (const char* name :
                  {"index", "data_0", "data_1", "data_2", "data_3", "index-dir/the-real-index"})
                 t.file(std::string("c/") + name, 64);
         },
         false},
        {"an index that is a folder",
         [](TempTree& t) {
             t.folder("c/index");
             for (const char* data : {"data_0", "data_1", "data_2", "data_3"})
                 write_bytes(t, std::string("c/") + data, block_magic);
         },
         false},
        {"a short index", [](TempTree& t) { write_bytes(t, "c/index-dir/the-real-index", ""); }, false},
    };
    for (const Case& c : cases) {
        TempTree tree;
        c.make(tree);
        EXPECT_EQ(is_disk_cache(tree.native_at("c")), c.cache) << c.what;
    }
}

class EngineCaches : public ::testing::Test {
protected:
    std::vector<std::string> found(std::vector<std::string> taken_elsewhere = {}) {
        FolderPattern pattern{
            tree.native_at("Local"), {}, false, PatternRule::engine_caches, std::move(taken_elsewhere)};
        return relative_paths(tree, expand_pattern(pattern));
    }
    TempTree tree;
};

TEST_F(EngineCaches, FindsEachKindOfCacheByItsFormatAndNothingBeside) {
    blockfile_cache(tree, "Local/Feishu/app/Cache/Cache_Data");
    blockfile_cache(tree, "Local/Feishu/app/GPUCache");
    simple_cache(tree, "Local/Feishu/app/Code Cache/js");
    simple_cache(tree, "Local/Discord/Cache");
    blockfile_cache(tree, "Local/Discord/DawnGraphiteCache");
    blockfile_cache(tree, "Local/Discord/DawnWebGPUCache");
    blockfile_cache(tree, "Local/Discord/DawnCache");
    blockfile_cache(tree, "Local/Discord/GrShaderCache");
    blockfile_cache(tree, "Local/Discord/ShaderCache");
    blockfile_cache(tree, "Local/Discord/GraphiteDawnCache");
    // Traps: the same formats inside a profile's stores, folders named like
    // caches without the format, settings and databases beside them.
    blockfile_cache(tree, "Local/Discord/Service Worker/CacheStorage/ab/Cache");
    blockfile_cache(tree, "Local/Discord/IndexedDB/https_x/GPUCache");
    blockfile_cache(tree, "Local/Discord/Local Storage/GPUCache");
    blockfile_cache(tree, "Local/Discord/Network/Cache");
    blockfile_cache(tree, "Local/Discord/blob_storage/Cache");
    blockfile_cache(tree, "Local/DingTalk/DBFiles/GPUCache");
    tree.file("Local/Game/Cache/save1.sav", 10);
    tree.file("Local/Game/Code Cache/notes.txt", 10);
    tree.file("Local/Discord/settings.json", 10);
    tree.file("Local/Discord/Cookies", 10);
    write_bytes(tree, "Local/Discord/databases/Databases.db", "SQLite format 3");
    // Names sorted without regard to case on Windows, as it compares them.
    const bool folded = native_path_style == PathStyle::windows;
    const std::string graphite = "Local/Discord/GraphiteDawnCache", gr = "Local/Discord/GrShaderCache";
    EXPECT_EQ(found(), (std::vector<std::string>{
                           "Local/Discord/Cache",
                           "Local/Discord/DawnCache",
                           "Local/Discord/DawnGraphiteCache",
                           "Local/Discord/DawnWebGPUCache",
                           folded ? graphite : gr,
                           folded ? gr : graphite,
                           "Local/Discord/ShaderCache",
                           "Local/Feishu/app/Cache/Cache_Data",
                           "Local/Feishu/app/Code Cache",
                           "Local/Feishu/app/GPUCache",
                       }));
}

TEST_F(EngineCaches, SearchesToABoundedDepthAndNeverThroughALink) {
    std::string deep = "Local";
    for (int depth = 1; depth < leftover_search_depth; ++depth) deep += "/d" + std::to_string(depth);
    blockfile_cache(tree, deep + "/GPUCache");  // at the last depth searched
    blockfile_cache(tree, deep + "/d" + std::to_string(leftover_search_depth) + "/GPUCache");  // one deeper
    TempTree outside;
    blockfile_cache(outside, "GPUCache");
    const bool linked = tree.folder_link("Local/Linked", outside.root());
    EXPECT_EQ(found(), std::vector<std::string>{deep.substr(0) + "/GPUCache"});
    if (linked) {
        EXPECT_TRUE(outside.exists("GPUCache/index"));
    }
}

// A program's folder swapped for a link between the search and the walk:
// the cache found is reached from the base one folder at a time, so the walk
// lists nothing of what the link leads to.
TEST_F(EngineCaches, ACacheFoundIsNeverWalkedThroughALinkPutOnItsWayAfterwards) {
    blockfile_cache(tree, "Local/Feishu/app/GPUCache");
    FolderPattern pattern{tree.native_at("Local"), {}, false, PatternRule::engine_caches, {}};
    const std::vector<ScanRoot> roots = expand_pattern(pattern);
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_EQ(scan_root(roots[0], {}).size(), 6u);  // index, data_0 .. data_3 and an entry
    TempTree outside;
    blockfile_cache(outside, "app/GPUCache");
    outside.file("app/GPUCache/thesis.docx", 40);
    std::filesystem::rename(tree.at("Local/Feishu/app"), tree.at("moved-away"));
    if (!tree.folder_link("Local/Feishu/app", outside.at("app")))
        GTEST_SKIP() << "this system makes no links";
    EXPECT_TRUE(scan_root(roots[0], {}).empty());
    std::vector<std::string> streamed;
    stream_root(roots[0], {}, [&](std::string_view path, std::uint64_t) { streamed.emplace_back(path); });
    EXPECT_TRUE(streamed.empty());
}

TEST_F(EngineCaches, ManyProgramsSearchedAtOnceGiveTheirCachesInNameOrder) {
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        const std::string program = "Local/P" + std::to_string(1000 + i);
        tree.file(program + "/settings.ini", 5);
        if (i % 7 == 0) {
            blockfile_cache(tree, program + "/User Data/Default/GPUCache");
            expected.push_back(program + "/User Data/Default/GPUCache");
        }
        if (i % 11 == 0) {
            simple_cache(tree, program + "/Cache");
            expected.push_back(program + "/Cache");
        }
    }
    std::sort(expected.begin(), expected.end());  // "Cache" before "User Data" in each program
    EXPECT_EQ(found(), expected);
}

TEST_F(EngineCaches, LeavesToOtherRowsWhatTheyTake) {
    blockfile_cache(tree, "Local/Named/GPUCache");
    blockfile_cache(tree, "Local/Wild/Profile 2/GPUCache");
    blockfile_cache(tree, "Local/Above/GPUCache");
    blockfile_cache(tree, "Local/Free/GPUCache");
    const std::string sep(1, native_path_style == PathStyle::windows ? '\\' : '/');
    const std::string local = tree.native_at("Local");
    EXPECT_EQ(found({local + sep + "Named", local + sep + "Wild" + sep + "Profile *" + sep + "GPUCache",
                     local + sep + "Above" + sep + "GPUCache" + sep + "index"}),
              std::vector<std::string>{"Local/Free/GPUCache"});
}

TEST_F(EngineCaches, AFolderThatVanishesIsNothingToWalk) {
    blockfile_cache(tree, "Local/App/GPUCache");
    const FolderPattern pattern{tree.native_at("Local"), {}, false, PatternRule::engine_caches};
    const std::vector<ScanRoot> roots = expand_pattern(pattern);
    ASSERT_EQ(roots.size(), 1u);
    std::filesystem::remove_all(tree.at("Local/App"));
    EXPECT_TRUE(scan_root(roots[0], {}).empty());
    EXPECT_TRUE(
        expand_pattern(FolderPattern{tree.native_at("Missing"), {}, false, PatternRule::engine_caches})
            .empty());
}

#ifndef _WIN32
TEST_F(EngineCaches, FindsCachesBelowNamesThatAreNotUtf8) {
    blockfile_cache(tree, "Local/\xff\xfe app/GPUCache");
    EXPECT_EQ(found(), std::vector<std::string>{"Local/\xff\xfe app/GPUCache"});
}
#endif

TEST(DatabaseNames, TellsDatabasesJournalsAndTheirFolders) {
    for (const char* name :
         {"dingtalk.db", "MSG0.DB", "nt_msg.db-wal", "x.db-shm", "Cookies-journal", "a.sqlite", "b.SQLITE3",
          "c.db3", "d.sqlitedb", "Cookies", "login data", "History", "Web Data", "Favicons"})
        EXPECT_TRUE(is_database_file(name)) << name;
    for (const char* name : {"data_0", "index", "f_000001", "a.dbx", "photo.jpg", "History.txt", "dbfile",
                             "cache.wall", "", "thumbs.shmx", "readme"})
        EXPECT_FALSE(is_database_file(name)) << name;
    for (const char* name : {"DBFiles", "db_storage", "Msg", "MSG", "nt_db", "databases", "IndexedDB",
                             "Local Storage", "Session Storage"})
        EXPECT_TRUE(is_database_folder(name)) << name;
    for (const char* name : {"Cache", "MsgAttach", "db", "storage", "FileStorage"})
        EXPECT_FALSE(is_database_folder(name)) << name;
}

// Places of the user's folders as each catalogue names them, in a fixture.
std::vector<Category> fixture_catalogue(const TempTree& tree) {
#ifdef _WIN32
    return windows_catalogue(testing::fake_env({{"LOCALAPPDATA", tree.native_at("Local")},
                                                {"APPDATA", tree.native_at("Roaming")},
                                                {"USERPROFILE", tree.native_root()},
                                                {"TEMP", tree.native_at("Local/Temp")}}));
#else
    return linux_catalogue(
        testing::fake_env({{"HOME", tree.native_root()}, {"TMPDIR", tree.native_at("tmp")}}));
#endif
}

// A database and its journals in every folder of every row, and a chat
// program's database folders: no category lists any of them, whether its
// files are kept or handed out one by one.
TEST(NoDatabase, IsListedByAnyCategory) {
    TempTree tree;
    const std::string root = tree.native_root();
    const auto relative = [&](std::string path) {
        path.erase(0, root.size() + 1);
        for (char& c : path)
            if (c == '\\' || c == '*') c = c == '*' ? 'a' : '/';
        return path;
    };
    // Where each row looks, made real (each `*` standing for one name).
    std::vector<std::string> places;
    for (const Category& category : fixture_catalogue(tree))
        for (const Subcategory& sub : category.subcategories) {
            for (const std::string& path : sub.paths)
                if (path.starts_with(root)) places.push_back(relative(path));
            for (const FolderPattern& pattern : sub.patterns)
                if (pattern.base.starts_with(root) && !pattern.files) {
                    std::string place = relative(pattern_text(pattern));
                    if (pattern.rule == PatternRule::engine_caches)
                        place = place.substr(0, place.size() - 3) + "/App/GPUCache";
                    places.push_back(place);
                }
        }
    ASSERT_GT(places.size(), 30u);
    std::set<std::string> databases;
    for (const std::string& place : places) {
        if (place.ends_with("GPUCache")) blockfile_cache(tree, place);
        tree.file(place + "/kept.tmp", 7);
        write_bytes(tree, place + "/msg.db", "SQLite format 3");
        databases.insert(tree.native_at(place + "/msg.db"));
        for (const char* file : {"msg.db-wal", "msg.db-shm", "msg.db-journal", "Cookies", "Login Data",
                                 "a.sqlite", "DBFiles/dingtalk.db", "DBFiles/raw", "db_storage/message/m",
                                 "Msg/MicroMsg", "nt_db/nt_msg", "IndexedDB/x.leveldb/000001.ldb"}) {
            tree.file(place + "/" + file, 3);
            databases.insert(tree.native_at(place + "/" + file));
        }
    }
    const auto is_database_path = [&](const std::string& path) { return databases.contains(path); };
    std::uint64_t kept = 0;
    for (const Category& category : fixture_catalogue(tree)) {
        const CategoryScan scan = scan_category(category);
        for (std::size_t i = 0; i < scan.result.files.size(); ++i) {
            const std::string path = scan.result.files.path(i);
            EXPECT_FALSE(is_database_path(path)) << category.key << ": " << path;
            kept += path.ends_with("kept.tmp");
        }
        CategoryScanHooks hooks;
        hooks.on_file = [&](std::size_t, std::string_view path, std::uint64_t) {
            EXPECT_FALSE(is_database_path(std::string(path))) << category.key << ": " << path;
        };
        scan_category(category, hooks);
    }
    EXPECT_GT(kept, places.size() / 2) << "the rows still take the other files";
}

TEST(OldTemporaryFiles, AreThoseTheSuffixRowsLeaveUntouchedForAWeek) {
    TempTree tree;
    const auto aged = [&](const char* relative, int days) {
        tree.file(relative, 10);
        std::filesystem::last_write_time(
            tree.at(relative), std::filesystem::file_time_type::clock::now() - std::chrono::hours(24) * days);
    };
    aged("temp/old.tmp", 30);
    aged("temp/old.dat", 30);
    aged("temp/sub/old", 8);
    aged("temp/new.dat", 1);
    aged("temp/six.dat", 6);
    aged("temp/old.db", 30);
#ifndef _WIN32
    // A program's fifo as old as its run: not a stale file.
    ASSERT_EQ(::mkfifo(tree.native_at("temp/old.fifo").c_str(), 0600), 0);
    std::filesystem::last_write_time(tree.at("temp/old.fifo"), std::filesystem::file_time_type::clock::now() -
                                                                   std::chrono::hours(24) * 30);
#endif
    Category category{"windows_temp", "临时文件", "", "", "", {".tmp"}, {}};
    category.subcategories.push_back(Subcategory{"后缀", {tree.native_at("temp")}, {}, false});
    Subcategory rest{"7天前的临时文件", {tree.native_at("temp")}, {}, false};
    rest.extensions = std::vector<std::string>{};
    rest.rest_older_than_days = 7;
    category.subcategories.push_back(rest);
    const CategoryScan scan = scan_category(category);
    std::set<std::string> names;
    for (std::size_t i = 0; i < scan.result.files.size(); ++i)
        names.insert(std::string(scan.result.files.name(i)));
    EXPECT_EQ(names, (std::set<std::string>{"old.tmp", "old.dat", "old"}));
    EXPECT_EQ(scan.result.subcategory_files, (std::vector<std::uint64_t>{1, 2}));
    std::uint64_t streamed = 0;
    CategoryScanHooks hooks;
    hooks.on_file = [&](std::size_t sub, std::string_view, std::uint64_t) { streamed += sub; };
    EXPECT_EQ(scan_category(category, hooks).result.count, 3u);
    EXPECT_EQ(streamed, 2u);
}

// A row at every age over a folder inside a suffix row's: together they take
// each file there once, new or old, but a database or a file dated after
// the scan; the suffix row's other files stay theirs.
TEST(OldTemporaryFiles, AtEveryAgeTheRestRowTakesWhatTheSuffixRowLeaves) {
    TempTree tree;
    const auto dated = [&](const char* relative, std::chrono::hours age) {
        tree.file(relative, 10);
        std::filesystem::last_write_time(tree.at(relative),
                                         std::filesystem::file_time_type::clock::now() - age);
    };
    dated("music/Cache/old-song.uc", std::chrono::hours(24) * 400);
    dated("music/Cache/old-song.idx", std::chrono::hours(24) * 400);
    tree.file("music/Cache/new-song.uc", 10);
    tree.file("music/Cache/part.cache", 10);
    tree.file("music/Cache/songs.db", 10);
    dated("music/Cache/future.uc", -std::chrono::hours(48));
    tree.file("music/part.tmp", 10);
    tree.file("music/settings.dat", 10);
    Category category{"media_apps", "多媒体软件", "", "", "", {".cache", ".tmp"}, {}};
    category.subcategories.push_back(Subcategory{"后缀", {tree.native_at("music")}, {}, false});
    Subcategory rest{"歌曲缓存", {tree.native_at("music/Cache")}, {}, false};
    rest.extensions = std::vector<std::string>{};
    rest.rest_older_than_days = 0;
    category.subcategories.push_back(rest);
    std::map<std::size_t, std::multiset<std::string>> taken;
    CategoryScanHooks hooks;
    hooks.on_file = [&](std::size_t sub, std::string_view path, std::uint64_t) {
        const std::string text(path);
        taken[sub].insert(text.substr(text.find_last_of("/\\") + 1));
    };
    const CategoryScan scan = scan_category(category, hooks);
    EXPECT_EQ(taken[0], (std::multiset<std::string>{"part.cache", "part.tmp"}));
    EXPECT_EQ(taken[1], (std::multiset<std::string>{"old-song.uc", "old-song.idx", "new-song.uc"}));
    EXPECT_EQ(scan.result.subcategory_files, (std::vector<std::uint64_t>{2, 3}));
    EXPECT_EQ(scan_category(category).result.count, 5u) << "the same, kept as a list";
}

}  // namespace
}  // namespace kestrune
