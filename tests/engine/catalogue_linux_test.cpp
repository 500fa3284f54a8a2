#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "folder_pattern.h"
#include "path_join.h"
#include "scan_root.h"
#include "fake_env.h"
#include "temp_tree.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kestrune {
namespace {

using testing::fake_env;

std::vector<std::string> paths_of(const std::vector<Category>& catalogue, const std::string& sub_name) {
    for (const Category& category : catalogue)
        for (const Subcategory& sub : category.subcategories)
            if (sub.name == sub_name) return sub.paths;
    ADD_FAILURE() << "no subcategory " << sub_name;
    return {};
}

using Paths = std::vector<std::string>;

Paths first(const Paths& paths, std::size_t n) {
    return Paths(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(std::min(n, paths.size())));
}

const Subcategory& find_sub(const std::vector<Category>& catalogue, const std::string& name) {
    for (const Category& category : catalogue)
        for (const Subcategory& sub : category.subcategories)
            if (sub.name == name) return sub;
    throw std::runtime_error("no subcategory " + name);
}

TEST(LinuxCatalogue, SharesKeysAndLooksWithWindows) {
    const auto linux_side = linux_catalogue(fake_env({{"HOME", "/home/u"}}));
    const auto windows_side = windows_catalogue(fake_env({}));
    ASSERT_EQ(linux_side.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(linux_side[i].key, windows_side[i].key);
        EXPECT_EQ(linux_side[i].icon, windows_side[i].icon);
        EXPECT_EQ(linux_side[i].color, windows_side[i].color);
        EXPECT_EQ(linux_side[i].gradient, windows_side[i].gradient);
    }
    EXPECT_EQ(linux_side[0].name, "Linux临时文件");
    EXPECT_EQ(linux_side[0].extensions, windows_side[0].extensions);
    EXPECT_EQ(linux_side[1].name, "系统更新补丁");
    EXPECT_EQ(linux_side[1].extensions, (Paths{".deb", ".rpm"}));
    EXPECT_EQ(linux_side[3].extensions, windows_side[3].extensions);
    EXPECT_TRUE(linux_side[4].extensions.empty());
}

TEST(CategoryKeys, AreEveryCataloguesKeysInCardOrder) {
    const std::vector<std::string_view> expected = {"windows_temp",   "windows_update", "browser_cache",
                                                    "office_suite",   "media_apps",     "social_apps",
                                                    "other_software", "recycle_bin"};
    EXPECT_EQ(category_keys(), expected);
    for (const auto& catalogue :
         {linux_catalogue(fake_env({{"HOME", "/home/u"}})), windows_catalogue(fake_env({}))}) {
        ASSERT_EQ(catalogue.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(catalogue[i].key, expected[i]);
    }
}

TEST(LinuxCatalogue, BuildsFoldersBelowHome) {
    const auto catalogue = linux_catalogue(fake_env({{"HOME", "/home/u"}}));
    EXPECT_EQ(paths_of(catalogue, "系统临时文件"), Paths{"/var/tmp"});
    EXPECT_EQ(paths_of(catalogue, "用户临时文件"), Paths{"/tmp"});
    EXPECT_EQ(paths_of(catalogue, "更新下载"),
              (Paths{"/var/cache/apt/archives", "/var/cache/lastore/archives", "/var/cache/dnf"}));
    // Each browser's whole cache folder first; its graphics caches in its
    // settings folder follow (ChromiumBrowsersGraphicsCaches).
    EXPECT_EQ(first(paths_of(catalogue, "Chrome缓存"), 4),
              (Paths{"/home/u/.cache/google-chrome", "/home/u/.cache/google-chrome-beta",
                     "/home/u/.cache/google-chrome-unstable",
                     "/home/u/.var/app/com.google.Chrome/cache/google-chrome"}));
    EXPECT_EQ(first(paths_of(catalogue, "Edge缓存"), 4),
              (Paths{"/home/u/.cache/microsoft-edge", "/home/u/.cache/microsoft-edge-beta",
                     "/home/u/.cache/microsoft-edge-dev",
                     "/home/u/.var/app/com.microsoft.Edge/cache/microsoft-edge"}));
    EXPECT_EQ(first(paths_of(catalogue, "Chromium缓存"), 3),
              (Paths{"/home/u/.cache/chromium", "/home/u/.var/app/org.chromium.Chromium/cache/chromium",
                     "/home/u/snap/chromium/common/.cache/chromium"}));
    EXPECT_EQ(paths_of(catalogue, "Firefox缓存"),
              (Paths{"/home/u/.cache/mozilla", "/home/u/.var/app/org.mozilla.firefox/cache/mozilla",
                     "/home/u/snap/firefox/common/.cache/mozilla"}));
    EXPECT_EQ(paths_of(catalogue, "WPS自动备份"), (Paths{"/home/u/.local/share/Kingsoft/office6/data/backup",
                                                         "/home/u/.kingsoft/office6/data/backup"}));
    EXPECT_EQ(paths_of(catalogue, "LibreOffice备份"), Paths{"/home/u/.config/libreoffice/4/user/backup"});
    EXPECT_EQ(paths_of(catalogue, "缩略图缓存"), (Paths{"/home/u/.cache/thumbnails", "/home/u/.thumbnails"}));
    EXPECT_EQ(paths_of(catalogue, "网易云音乐"), Paths{"/home/u/.cache/netease-cloud-music/CachedSongs"});
    EXPECT_EQ(paths_of(catalogue, "VLC封面缓存"), Paths{"/home/u/.cache/vlc/art"});
    EXPECT_EQ(paths_of(catalogue, "Spotify"), Paths{"/home/u/.cache/spotify/Data"});
    EXPECT_EQ(
        paths_of(catalogue, "QQ缓存"),
        (Paths{"/home/u/.config/QQ/Cache", "/home/u/.config/QQ/Code Cache", "/home/u/.config/QQ/GPUCache"}));
    EXPECT_EQ(paths_of(catalogue, "飞书缓存"), Paths{"/home/u/.cache/LarkShell"});
    EXPECT_EQ(paths_of(catalogue, "钉钉日志"),
              (Paths{"/home/u/.config/DingTalk/log",
                     "/home/u/.var/app/com.alibabainc.DingTalk/config/DingTalk/log"}));
    EXPECT_EQ(paths_of(catalogue, "系统下载文件夹"), Paths{"/home/u/Downloads"});
    EXPECT_EQ(paths_of(catalogue, "百度网盘"), Paths{"/home/u/baidunetdiskdownload"});
    EXPECT_EQ(paths_of(catalogue, "回收站文件"),
              (Paths{"/home/u/.local/share/Trash/files", "/home/u/.local/share/Trash/info"}));
}

TEST(LinuxCatalogue, UsesXdgFoldersOnlyWhenAbsolute) {
    const auto catalogue = linux_catalogue(fake_env({{"HOME", "/home/u/"},
                                                     {"XDG_CACHE_HOME", "/fast/cache/"},
                                                     {"XDG_CONFIG_HOME", "relative/config"},
                                                     {"XDG_DATA_HOME", ""},
                                                     {"TMPDIR", "/scratch"}}));
    EXPECT_EQ(paths_of(catalogue, "Chrome缓存").front(), "/fast/cache/google-chrome");
    EXPECT_EQ(paths_of(catalogue, "Chrome缓存").at(3),
              "/home/u/.var/app/com.google.Chrome/cache/google-chrome");
    EXPECT_EQ(paths_of(catalogue, "钉钉日志"),
              (Paths{"/home/u/.config/DingTalk/log",
                     "/home/u/.var/app/com.alibabainc.DingTalk/config/DingTalk/log"}));
    EXPECT_EQ(paths_of(catalogue, "回收站文件"),
              (Paths{"/home/u/.local/share/Trash/files", "/home/u/.local/share/Trash/info"}));
    EXPECT_EQ(paths_of(catalogue, "用户临时文件"), Paths{"/scratch"});
    EXPECT_EQ(paths_of(linux_catalogue(fake_env({{"TMPDIR", "tmp"}})), "用户临时文件"), Paths{"/tmp"});
}

TEST(LinuxCatalogue, LeavesOutFoldersBuiltFromAMissingHome) {
    const auto catalogue = linux_catalogue(fake_env({{"XDG_CACHE_HOME", "/c"}}));
    EXPECT_EQ(paths_of(catalogue, "Chrome缓存"),
              (Paths{"/c/google-chrome", "/c/google-chrome-beta", "/c/google-chrome-unstable"}));
    EXPECT_TRUE(paths_of(catalogue, "微信缓存").empty());
    EXPECT_TRUE(paths_of(catalogue, "钉钉日志").empty());
    EXPECT_TRUE(paths_of(catalogue, "系统下载文件夹").empty());
    EXPECT_TRUE(paths_of(catalogue, "百度网盘").empty());
    EXPECT_TRUE(paths_of(catalogue, "回收站文件").empty());
    EXPECT_EQ(paths_of(catalogue, "系统临时文件"), Paths{"/var/tmp"});
    EXPECT_EQ(paths_of(linux_catalogue(fake_env({{"HOME", ""}})), "百度网盘"), Paths{});
}

#ifndef _WIN32
// The download folder comes from the user's user-dirs.dirs.
class LinuxDownloadFolder : public ::testing::Test {
protected:
    std::vector<std::string> downloads_with(const std::string& file_text) {
        const std::string config = tree.native_at("config");
        tree.folder("config");
        std::ofstream(tree.at("config/user-dirs.dirs")) << file_text;
        return paths_of(linux_catalogue(fake_env({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", config}})),
                        "系统下载文件夹");
    }
    testing::TempTree tree;
};

TEST_F(LinuxDownloadFolder, ComesFromUserDirs) {
    EXPECT_EQ(downloads_with("# written by xdg-user-dirs-update\n"
                             "XDG_DESKTOP_DIR=\"$HOME/桌面\"\n"
                             "XDG_DOWNLOAD_DIR=\"$HOME/下载\"\n"),
              Paths{"/home/u/下载"});
    EXPECT_EQ(downloads_with("XDG_DOWNLOAD_DIR=\"/data/my \\\"dl\\\"\"\n"), Paths{"/data/my \"dl\""});
}

TEST_F(LinuxDownloadFolder, FallsBackForUnusableValues) {
    for (const char* text :
         {"XDG_DOWNLOAD_DIR=\"$HOME\"\n", "XDG_DOWNLOAD_DIR=\"$HOME/\"\n", "XDG_DOWNLOAD_DIR=\"/home\"\n",
          "XDG_DOWNLOAD_DIR=\"/\"\n", "XDG_DOWNLOAD_DIR=\"\"\n", "XDG_DOWNLOAD_DIR=\"Downloads\"\n",
          "XDG_DOWNLOAD_DIR=\"$HOME/..\"\n", "XDG_DOWNLOAD_DIR=\"/home//u/.\"\n",
          "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"}) {
        EXPECT_EQ(downloads_with(text), Paths{"/home/u/Downloads"}) << text;
    }
}
#endif

TEST(LinuxCatalogue, MarksTheFoldersOfTheUsersOwnFilesAndNamesTheirPrograms) {
    const auto catalogue = linux_catalogue(fake_env({{"HOME", "/home/u"}}));
    std::vector<std::string> user_files;
    for (const Category& category : catalogue)
        for (const Subcategory& sub : category.subcategories)
            if (sub.user_files) user_files.push_back(sub.name);
    // The chat programs' received files, apart from their caches and logs.
    EXPECT_EQ(user_files, (Paths{"微信(接收文件/视频/图片)", "QQ(接收文件/视频/图片)", "系统下载文件夹",
                                 "百度网盘", "回收站文件"}));
    const auto programs_of = [&](const std::string& name) {
        for (const Category& category : catalogue)
            for (const Subcategory& sub : category.subcategories)
                if (sub.name == name) return sub.programs;
        return std::vector<Program>{};
    };
    EXPECT_EQ(programs_of("Chrome缓存").at(0).name, "Chrome");
    EXPECT_EQ(programs_of("微信缓存").at(0).name, "微信");
    EXPECT_TRUE(programs_of("系统临时文件").empty());
    EXPECT_TRUE(programs_of("回收站文件").empty());
}

TEST(LinuxCatalogue, ChromiumBrowsersGraphicsCaches) {
    const auto catalogue = linux_catalogue(fake_env({{"HOME", "/home/u"}}));
    const Subcategory& chrome = find_sub(catalogue, "Chrome缓存");
    EXPECT_EQ(
        Paths(chrome.paths.begin() + 4, chrome.paths.end()),
        (Paths{"/home/u/.config/google-chrome/Default/Code Cache",
               "/home/u/.config/google-chrome/Default/GPUCache",
               "/home/u/.config/google-chrome/Guest Profile/Code Cache",
               "/home/u/.config/google-chrome/Guest Profile/GPUCache",
               "/home/u/.config/google-chrome/ShaderCache", "/home/u/.config/google-chrome/GrShaderCache",
               "/home/u/.config/google-chrome/GraphiteDawnCache"}));
    EXPECT_EQ(chrome.patterns,
              (std::vector<FolderPattern>{{"/home/u/.config/google-chrome", "Profile */Code Cache"},
                                          {"/home/u/.config/google-chrome", "Profile */GPUCache"}}));
}

TEST(LinuxCatalogue, AddsDumpsShadersAndPackageCaches) {
    const auto user = linux_catalogue(fake_env({{"HOME", "/home/u"}}));
    EXPECT_EQ(paths_of(user, "显卡着色器缓存"),
              (Paths{"/home/u/.cache/mesa_shader_cache", "/home/u/.cache/mesa_shader_cache_db",
                     "/home/u/.cache/nvidia/GLCache", "/home/u/.nv/GLCache", "/home/u/.nv/ComputeCache"}));
    EXPECT_EQ(paths_of(user, "开发工具缓存"), (Paths{"/home/u/.cache/pip", "/home/u/.npm/_cacache",
                                                     "/home/u/.cache/yarn", "/home/u/.gradle/caches"}));
    // The system's crash dumps are root's alone; the card looks the same for anyone.
    EXPECT_TRUE(paths_of(user, "程序崩溃转储").empty());
    const auto root = linux_catalogue(fake_env({{"HOME", "/root"}}), true);
    EXPECT_EQ(paths_of(root, "程序崩溃转储"), (Paths{"/var/crash", "/var/lib/systemd/coredump"}));
    for (const char* name : {"程序崩溃转储", "显卡着色器缓存"})
        EXPECT_EQ(find_sub(root, name).extensions, std::vector<std::string>{}) << name;
    EXPECT_FALSE(find_sub(root, "系统临时文件").extensions);
}

// The crash reports are searched for where the caches of programs built on
// Chromium are, every file counted. (The updates Electron programs download
// lie in the cache folder, whose rest row takes them.)
TEST(LinuxCatalogue, SearchesTheProgramsFoldersForCrashReports) {
    const auto catalogue = linux_catalogue(fake_env({{"HOME", "/home/u"}}));
    const auto searched = [&](const std::string& name) {
        const Subcategory& sub = find_sub(catalogue, name);
        EXPECT_TRUE(sub.paths.empty()) << name;
        EXPECT_EQ(sub.extensions, std::vector<std::string>{}) << name;
        std::vector<FolderPattern> bases;
        for (const FolderPattern& pattern : sub.patterns)
            bases.push_back(FolderPattern{pattern.base, pattern.below, pattern.files, pattern.rule});
        return bases;
    };
    EXPECT_EQ(searched("程序崩溃报告"),
              (std::vector<FolderPattern>{{"/home/u/.config/", {}, false, PatternRule::crash_reports},
                                          {"/home/u/.cache/", {}, false, PatternRule::crash_reports},
                                          {"/home/u/.var/app", {}, false, PatternRule::crash_reports}}));
    EXPECT_EQ(catalogue.front().subcategories.back().name, "程序崩溃报告");
}

#ifndef _WIN32
// Only the cache and temp folders of each WeChat account, never its chat
// history or received files; accounts in both places WeChat keeps them.
// The accounts are those present when a scan starts, each one's folders in
// name order; a linked account folder is not followed.
TEST(LinuxCatalogue, TakesTheCacheFoldersOfEachWeChatAccount) {
    testing::TempTree home;
    for (const char* folder :
         {"Documents/xwechat_files/wxid_b_22/cache", "Documents/xwechat_files/wxid_b_22/temp",
          "Documents/xwechat_files/wxid_a_11/cache", "Documents/xwechat_files/wxid_a_11/msg",
          "xwechat_files/wxid_c_33/temp", "elsewhere/wxid_linked/cache"})
        home.folder(folder);
    home.file("Documents/xwechat_files/not-an-account.txt");
    home.folder_link("Documents/xwechat_files/wxid_linked", home.at("elsewhere/wxid_linked"));
    const std::string root = home.native_root();
    const auto catalogue = linux_catalogue(fake_env({{"HOME", root}}));
    std::vector<std::string> roots;
    for (const ScanRoot& found : subcategory_roots(find_sub(catalogue, "微信缓存")))
        roots.push_back(found.path);
    EXPECT_EQ(roots, (Paths{root + "/Documents/xwechat_files/wxid_a_11/cache",
                            root + "/Documents/xwechat_files/wxid_b_22/cache",
                            root + "/Documents/xwechat_files/wxid_b_22/temp",
                            root + "/xwechat_files/wxid_c_33/temp"}));
    EXPECT_EQ(catalogue[5].subcategories[3].name, "微信缓存");
    home.folder("Documents/xwechat_files/wxid_d_44/cache");
    EXPECT_EQ(subcategory_roots(find_sub(catalogue, "微信缓存")).size(), roots.size() + 1)
        << "an account made after the catalogue was built is found by the next scan";
}
#endif

// Of the cache folders' rest, each row's places are left to it; the first
// rest takes what two rests share; the searches for Chromium's caches leave
// the cache folders to their rest.
TEST(LinuxCatalogue, LeavesToEachRowWhatItNames) {
    const auto catalogue = linux_catalogue(fake_env({{"HOME", "/home/u"}}));
    const Subcategory& rest = find_sub(catalogue, "其它程序缓存(~/.cache)");
    const Paths texts = {"/home/u/.cache", "/home/u/.var/app/*/cache", "/home/u/snap/*/*/.cache"};
    ASSERT_EQ(rest.patterns.size(), texts.size());
    const auto holds = [](const Paths& taken, const std::string& place) {
        return std::find(taken.begin(), taken.end(), place) != taken.end();
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const FolderPattern& pattern = rest.patterns[i];
        EXPECT_EQ(pattern.rule, PatternRule::cache_rest);
        EXPECT_EQ(pattern_text(pattern, PathStyle::posix), texts[i]);
        for (const char* place : {"/home/u/.cache/pip", "/home/u/.cache/JetBrains/*/caches",
                                  "/home/u/.config/google-chrome/Profile */GPUCache",
                                  "/home/u/snap/chromium/common/.cache/chromium",
                                  "/home/u/.var/app/com.google.Chrome/cache/google-chrome", "/tmp"})
            EXPECT_TRUE(holds(pattern.taken_elsewhere, place)) << texts[i] << " " << place;
        for (std::size_t j = 0; j < texts.size(); ++j)
            EXPECT_EQ(holds(pattern.taken_elsewhere, texts[j]), j < i) << texts[i] << " " << texts[j];
    }
    const Subcategory& engine = find_sub(catalogue, "内置浏览器缓存");
    ASSERT_FALSE(engine.patterns.empty());
    for (const FolderPattern& pattern : engine.patterns)
        for (const std::string& text : texts) EXPECT_TRUE(holds(pattern.taken_elsewhere, text)) << text;
}

#ifndef _WIN32
// Of the system journal only the files journald has closed or set aside,
// with the other rotated logs, and only for root.
TEST(LinuxCatalogue, TakesOnlyTheJournalsJournaldClosed) {
    EXPECT_TRUE(
        find_sub(linux_catalogue(fake_env({{"HOME", "/home/u"}})), "系统日志(已轮转)").patterns.empty());
    const auto root_catalogue = linux_catalogue(fake_env({{"HOME", "/root"}}), true);
    std::vector<FolderPattern> journals;
    for (const FolderPattern& pattern : find_sub(root_catalogue, "系统日志(已轮转)").patterns)
        if (pattern.base == "/var/log/journal") journals.push_back(pattern);
    ASSERT_EQ(journals.size(), 2u);
    testing::TempTree tree;
    for (const char* file :
         {"m1/system.journal", "m1/user-1000.journal", "m1/system@0005e1-0001-0002.journal",
          "m1/user-1000@0005e1-0003-0004.journal", "m1/system@0005e1-0005.journal~", "m1/notes.txt",
          "m2/system.journal", "m2/system@a-b-c.journal", "top@x.journal"})
        tree.file(file);
    std::set<std::string> taken;
    for (FolderPattern pattern : journals) {
        pattern.base = tree.native_root();
        for (const ScanRoot& root : subcategory_roots(Subcategory{"j", {}, {}, false, {pattern}})) {
            const FileList files = scan_root(root, {});
            for (std::size_t i = 0; i < files.size(); ++i)
                taken.insert(files.path(i).substr(tree.native_root().size() + 1));
        }
    }
    EXPECT_EQ(taken,
              (std::set<std::string>{"m1/system@0005e1-0001-0002.journal", "m1/system@0005e1-0005.journal~",
                                     "m1/user-1000@0005e1-0003-0004.journal", "m2/system@a-b-c.journal"}));
}
#endif

TEST(LinuxCatalogue, MissingUserDirsFileMeansHomeDownloads) {
    const auto catalogue =
        linux_catalogue(fake_env({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/nonexistent/x"}}));
    EXPECT_EQ(paths_of(catalogue, "系统下载文件夹"), Paths{"/home/u/Downloads"});
}

TEST(GetCategories, IsThisPlatformsCatalogueOfTheProcessEnvironment) {
#ifdef _WIN32
    const std::vector<Category> catalogue = get_categories();
    EXPECT_EQ(catalogue, windows_catalogue(process_environment()));
    // Built from the system's real values: the user temp folder exists, and
    // the per-user folders lie below the real profile folders.
    const std::string temp = catalogue[0].subcategories[1].paths.at(0);
    EXPECT_TRUE(std::filesystem::is_directory(testing::from_native(temp))) << temp;
    const std::string local = process_environment()("LOCALAPPDATA").value();
    EXPECT_EQ(catalogue[2].subcategories[0].paths.at(0),
              local + "\\Google\\Chrome\\User Data\\Default\\Cache");
    EXPECT_TRUE(std::filesystem::is_directory(testing::from_native(local)));
#else
    EXPECT_EQ(get_categories(), linux_catalogue(process_environment(), ::geteuid() == 0));
#endif
}

}  // namespace
}  // namespace kestrune
