// The catalogue over a home laid out as real machines have it: every cache
// and received file is found, in its subcategory, and nothing of what lies
// beside them (logins, cookies, history, message databases) ever is.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue.h"
#include "category_scan.h"
#include "clean_worker.h"
#include "fake_env.h"
#include "folder_pattern.h"
#include "scan_root.h"
#include "temp_tree.h"

namespace kestrune {
namespace {

using testing::TempTree;

// A fixture file and the subcategory that must find it; "" for a file no
// subcategory may take.
struct FixtureFile {
    const char* path;
    const char* subcategory;
};

class CatalogueFixture : public ::testing::Test {
protected:
    // Writes `files`, each with a size of its own so that sums tell them apart.
    void write(const std::vector<FixtureFile>& files) {
        std::uintmax_t size = 100;
        for (const FixtureFile& file : files) {
            tree.file(file.path, size);
            sizes[file.path] = size++;
            if (*file.subcategory) expected[file.subcategory].insert(relative(tree.native_at(file.path)));
        }
    }

    // A folder with the files of Chromium's blockfile cache, their magic
    // numbers first, that `subcategory` must find ("" for none).
    void formatted_cache(const std::string& folder, const char* subcategory) {
        const auto add = [&](const std::string& name, const std::string& magic) {
            const std::string path = folder + "/" + name;
            tree.file(path, 0);
            std::ofstream(tree.at(path), std::ios::binary) << magic << std::string(sizes.size() + 10, 'x');
            sizes[path] = magic.size() + sizes.size() + 10;
            if (*subcategory) expected[subcategory].insert(relative(tree.native_at(path)));
        };
        add("index", std::string("\xC3\xCA\x03\xC1", 4));
        for (const char* data : {"data_0", "data_1", "data_2", "data_3"})
            add(data, std::string("\xC3\xCA\x04\xC1", 4));
    }

    // A file with `text` as its content that `subcategory` must find ("" for none).
    void written(const std::string& path, const std::string& text, const char* subcategory) {
        tree.file(path, 0);
        std::ofstream(tree.at(path), std::ios::binary) << text;
        sizes[path] = text.size();
        if (*subcategory) expected[subcategory].insert(relative(tree.native_at(path)));
    }

    // A crash-report database's settings (their magic and version first),
    // which no subcategory takes.
    void crash_settings(const std::string& folder) {
        std::string record(40, '\0');
        record.replace(0, 5, "sdPC\x01");
        written(folder + "/settings.dat", record, "");
    }

    // The information electron-updater writes beside a downloaded installer.
    void update_info(const std::string& folder, const char* subcategory) {
        written(folder + "/update-info.json", R"({"fileName":"App-Setup-2.0.exe","sha512":"q1w2"})",
                subcategory);
    }

    // The fixture's part of a path, with '/' between names; "" for a path
    // outside the fixture.
    std::string relative(std::string path) const {
        const std::string root = tree.native_root();
        if (!path.starts_with(root)) return "";
        path.erase(0, root.size() + 1);
        for (char& c : path)
            if (c == '\\') c = '/';
        return path;
    }

    // Scans each subcategory on its own and the catalogue category by
    // category, and checks that they agree with `expected`.
    void check_scan(const std::vector<Category>& catalogue) {
        std::map<std::string, std::set<std::string>> found;
        for (const Category& category : catalogue) {
            const CategoryScan scan = scan_category(category);
            for (std::size_t s = 0; s < category.subcategories.size(); ++s) {
                const Subcategory& sub = category.subcategories[s];
                if (sub.rest_older_than_days) {
                    // Taken by age, as the category's scan takes them (the
                    // fixture's files are new: only a row at every age
                    // takes them).
                    CategoryScanHooks hooks;
                    hooks.on_file = [&](std::size_t in, std::string_view file, std::uint64_t) {
                        const std::string path = relative(std::string(file));
                        if (in == s && !path.empty()) found[sub.name].insert(path);
                    };
                    scan_category(category, hooks);
                    continue;
                }
                std::uint64_t bytes = 0;
                for (const ScanRoot& root : subcategory_roots(sub)) {
                    const FileList files = scan_root(root, suffix_rule(category, sub));
                    for (std::size_t i = 0; i < files.size(); ++i) {
                        const std::string path = relative(files.path(i));
                        if (path.empty()) continue;  // the machine's own system folders
                        EXPECT_TRUE(found[sub.name].insert(path).second) << path << " twice in " << sub.name;
                        bytes += files.file_size(i);
                    }
                }
                if (!expected.contains(sub.name)) continue;
                std::uint64_t expected_bytes = 0;
                for (const std::string& path : expected[sub.name]) expected_bytes += sizes[path];
                EXPECT_EQ(bytes, expected_bytes) << sub.name;
                EXPECT_EQ(scan.stats[s].size, expected_bytes) << sub.name;
            }
        }
        for (const auto& [name, paths] : expected) EXPECT_EQ(found[name], paths) << name;
        for (const auto& [name, paths] : found)
            if (!expected.contains(name))
                for (const std::string& path : paths) ADD_FAILURE() << name << " took " << path;
    }

    // Cleans what a scan of `key` found and checks that exactly its fixture
    // files went, beside those of the categories cleaned before.
    void check_clean(const std::vector<Category>& catalogue, const std::string& key,
                     const std::vector<FixtureFile>& files) {
        const Category* category = nullptr;
        for (const Category& c : catalogue)
            if (c.key == key) category = &c;
        ASSERT_NE(category, nullptr);
        std::set<std::string> taken;
        for (const Subcategory& sub : category->subcategories)
            if (expected.contains(sub.name))
                taken.insert(expected[sub.name].begin(), expected[sub.name].end());
        FileList own;
        const FileList all = scan_category(*category).result.files;
        own.append_if(all, [&](std::size_t i) { return !relative(all.path(i)).empty(); });
        ASSERT_EQ(own.size(), taken.size());

        CleanOutcome outcome;
        CleanEvents events;
        events.progress = [](int, std::string) {};
        events.complete = [&](CleanOutcome done) { outcome = std::move(done); };
        events.drive = [] { return std::optional<DriveSpace>(); };
        clean_thread(std::move(own), std::move(events));
        EXPECT_EQ(outcome.cleaned_count, taken.size());
        EXPECT_EQ(outcome.failed_count, 0u);
        cleaned.insert(taken.begin(), taken.end());
        for (const FixtureFile& file : files) {
            const std::string path = relative(tree.native_at(file.path));
            EXPECT_EQ(tree.exists(file.path), !cleaned.contains(path)) << path;
        }
    }

    TempTree tree;
    std::set<std::string> cleaned;  // the files of the categories cleaned so far
    std::map<std::string, std::uint64_t> sizes;
    std::map<std::string, std::set<std::string>> expected;
};

#ifdef _WIN32
// A user's profile on drive C: (the test's temporary folder there), with
// WeChat's files moved to another folder by its own settings.
TEST_F(CatalogueFixture, WindowsFindsEveryCacheAndNoLoginOrDatabase) {
    const std::vector<FixtureFile> files = {
        // Chrome: three profiles, the browser's shader caches, and beside
        // them what a browser must keep.
        {"Local/Google/Chrome/User Data/Default/Cache/Cache_Data/f_000001", "Chrome缓存"},
        {"Local/Google/Chrome/User Data/Default/Code Cache/js/index", "Chrome缓存"},
        {"Local/Google/Chrome/User Data/Default/GPUCache/data_0", "Chrome缓存"},
        {"Local/Google/Chrome/User Data/Profile 1/Cache/Cache_Data/f_000002", "Chrome缓存"},
        {"Local/Google/Chrome/User Data/Profile 1/Code Cache/wasm/index", "Chrome缓存"},
        {"Local/Google/Chrome/User Data/Guest Profile/GPUCache/data_1", "Chrome缓存"},
        {"Local/Google/Chrome/User Data/ShaderCache/data_0", "Chrome缓存"},
        {"Local/Google/Chrome/User Data/GrShaderCache/data_0", "Chrome缓存"},
        {"Local/Google/Chrome/User Data/Local State", ""},
        {"Local/Google/Chrome/User Data/Default/Cookies", ""},
        {"Local/Google/Chrome/User Data/Default/Network/Cookies", ""},
        {"Local/Google/Chrome/User Data/Default/Login Data", ""},
        {"Local/Google/Chrome/User Data/Default/History", ""},
        {"Local/Google/Chrome/User Data/Default/Bookmarks", ""},
        {"Local/Google/Chrome/User Data/Default/Local Storage/leveldb/000003.log", ""},
        {"Local/Google/Chrome/User Data/Default/IndexedDB/https_x.indexeddb.leveldb/000001.ldb", ""},
        {"Local/Google/Chrome/User Data/Default/Service Worker/CacheStorage/a1/index", ""},
        {"Local/Google/Chrome/User Data/Profile 1/Login Data", ""},
        {"Local/Microsoft/Edge/User Data/Profile 2/Code Cache/js/index", "Edge缓存"},
        {"Local/Microsoft/Edge/User Data/Profile 2/Bookmarks", ""},
        {"Local/Tencent/QQBrowser/User Data/Default/Cache/f_1", "QQ浏览器"},
        {"Local/Tencent/QQBrowser/User Data/Default/Login Data", ""},
        {"Local/Mozilla/Firefox/Profiles/ab12.default-release/cache2/entries/E1", "Firefox缓存"},
        {"Local/Mozilla/Firefox/Profiles/ab12.default-release/startupCache/scriptCache.bin", "Firefox缓存"},
        {"Roaming/Mozilla/Firefox/Profiles/ab12.default-release/cookies.sqlite", ""},
        {"Roaming/Mozilla/Firefox/Profiles/ab12.default-release/logins.json", ""},
        {"Roaming/Mozilla/Firefox/Profiles/ab12.default-release/places.sqlite", ""},
        {"Roaming/360se6/User Data/Default/Cache/f_2", "360安全浏览器"},
        {"Roaming/360se6/User Data/Default/Login Data", ""},
        {"Local/BraveSoftware/Brave-Browser/User Data/Default/Cache/f_3", "Brave缓存"},
        {"Local/Opera Software/Opera GX Stable/Cache/f_4", "Opera缓存"},
        {"Roaming/Opera Software/Opera Stable/Default/GPUCache/data_2", "Opera缓存"},
        {"Roaming/Opera Software/Opera Stable/Default/Login Data", ""},
        {"Local/Vivaldi/User Data/Default/Cache/f_5", "Vivaldi缓存"},
        // WeChat 3 and 4, moved to "Moved" by its settings: received files
        // and caches; the message databases and favourites stay.
        {"Moved/WeChat Files/wxid_a/FileStorage/Image/2024-05/a.dat", "微信(含接收文件/视频/图片)"},
        {"Moved/WeChat Files/wxid_a/FileStorage/Video/2024-05/v.mp4", "微信(含接收文件/视频/图片)"},
        {"Moved/WeChat Files/wxid_a/FileStorage/File/2024-05/report.docx", "微信(含接收文件/视频/图片)"},
        {"Moved/WeChat Files/wxid_a/FileStorage/Cache/2024-05/c.dat", "微信缓存"},
        {"Moved/WeChat Files/wxid_a/FileStorage/Sns/Cache/s.dat", "微信缓存"},
        {"Moved/WeChat Files/wxid_a/FileStorage/Fav/f.dat", ""},
        {"Moved/WeChat Files/wxid_a/Msg/MicroMsg.db", ""},
        {"Moved/WeChat Files/wxid_a/Msg/Multi/MSG0.db", ""},
        {"Moved/WeChat Files/All Users/config/config.data", ""},
        {"Moved/xwechat_files/wxid_b/msg/attach/img.dat", "微信(含接收文件/视频/图片)"},
        {"Moved/xwechat_files/wxid_b/msg/file/2024-05/f.pdf", "微信(含接收文件/视频/图片)"},
        {"Moved/xwechat_files/wxid_b/cache/c1", "微信缓存"},
        {"Moved/xwechat_files/wxid_b/temp/t1", "微信缓存"},
        {"Moved/xwechat_files/wxid_b/db_storage/message/message_0.db", ""},
        // The default place is not WeChat's any more.
        {"Documents/WeChat Files/wxid_c/FileStorage/Image/old.dat", ""},
        // QQ, classic and NT.
        {"Documents/Tencent Files/12345/Image/Group2/x.jpg", "QQ(含接收文件/视频/图片)"},
        {"Documents/Tencent Files/12345/FileRecv/doc.pdf", "QQ(含接收文件/视频/图片)"},
        {"Documents/Tencent Files/12345/nt_qq/nt_data/Pic/2024-05/p.jpg", "QQ(含接收文件/视频/图片)"},
        {"Documents/Tencent Files/12345/Msg3.0.db", ""},
        {"Documents/Tencent Files/12345/nt_qq/nt_db/nt_msg.db", ""},
        {"Documents/thesis.docx", ""},
        // Reports, dumps, thumbnails, shaders: whatever their names end with.
        {"Local/Microsoft/Windows/WER/ReportArchive/AppCrash_x/Report.wer", "Windows错误报告"},
        {"Local/CrashDumps/app.exe.1234.dmp", "程序崩溃转储"},
        {"Local/Microsoft/Windows/Explorer/thumbcache_256.db", "缩略图缓存"},
        {"Local/Microsoft/Windows/Explorer/iconcache_32.db", "缩略图缓存"},
        {"Local/Microsoft/Windows/Explorer/ExplorerStartupLog.etl", ""},
        {"Local/D3DSCache/4a1b/x.idx", "显卡着色器缓存"},
        {"Local/NVIDIA/DXCache/x.bin", "显卡着色器缓存"},
        {"AppData/LocalLow/NVIDIA/PerDriverVersion/DXCache/x.nvph", "显卡着色器缓存"},
        {"AppData/LocalLow/NVIDIA/PerDriverVersion/GLCache/a/b.bin", "显卡着色器缓存"},
        {"Temp/setup.tmp", "用户临时文件"},
        {"Temp/notes.txt", ""},
        // Developers' package caches and Steam's web cache.
        {"Local/npm-cache/_cacache/index-v5/aa/bb", "开发工具缓存"},
        {"Local/pip/cache/http/a/b", "开发工具缓存"},
        {".gradle/caches/modules-2/x.jar", "开发工具缓存"},
        {".gradle/gradle.properties", ""},
        {"Local/Steam/htmlcache/Cache/f_6", "Steam网页缓存"},
        // The chat programs' whole folders, their databases and journals left out.
        {"Roaming/DingTalk/12345_v3/ImageFiles/a.jpg", "钉钉数据"},
        {"Roaming/DingTalk/12345_v3/DBFiles/dingtalk.db", ""},
        {"Roaming/DingTalk/12345_v3/DBFiles/dingtalk.db-wal", ""},
        {"Roaming/DingTalk/12345_v3/DBFiles/dingtalk.db-shm", ""},
        {"Roaming/Feishu/sdk_storage/ab/resources/images/i.png", "飞书数据"},
        {"Roaming/Feishu/sdk_storage/ab/db/lark.db", ""},
        {"Roaming/Feishu/sdk_storage/ab/db/lark.db-journal", ""},
        {"Roaming/Feishu/Local Storage/leveldb/000003.log", ""},
        {"Roaming/Feishu/IndexedDB/x.leveldb/000001.ldb", ""},
        {"Roaming/Feishu/Cookies", ""},
        // Feishu's own folder: the program it installed there stays, the
        // rest goes.
        {"Local/Feishu/Feishu.exe", ""},
        {"Local/Feishu/app/Feishu.exe", ""},
        {"Local/Feishu/app/frame.dll", ""},
        {"Local/Feishu/app-7.1.0/frame.dll", ""},
        {"Local/Feishu/update/Feishu-7.2.0.exe", "飞书缓存"},
        {"Local/Feishu/cache/img/a.png", "飞书缓存"},
        {"Local/Feishu/install.log", "飞书缓存"},
        {"Local/Feishu/settings.db", ""},
        {"Local/DingDing/log/x.log", "钉钉缓存"},
        {"Local/DingDing/storage.sqlite", ""},
        {"Roaming/Tencent/QQ/Misc/config.db", ""},
        {"Roaming/Tencent/TIM/Users/1/Msg3.0.db-journal", ""},
        {"Roaming/Tencent/WeChat/log/x.xlog", "微信(含接收文件/视频/图片)"},
        {"Roaming/Tencent/WeChat/All Users/Cookies", ""},
        // The programs that fill drives.
        {"Roaming/Tencent/xwechat/log/20240501.xlog", "微信日志"},
        {"Roaming/Tencent/xwechat/login/key.info", ""},
        {"Documents/WXWork/1688/Cache/File/2024-05/plan.docx", "企业微信(含接收文件/图片)"},
        {"Documents/WXWork/1688/Cache/Image/2024-05/p.jpg", "企业微信(含接收文件/图片)"},
        {"Documents/WXWork/1688/Data/message.db", ""},
        {"Roaming/Tencent/WeMeet/Global/Logs/wemeet.log", "腾讯会议日志"},
        {"Documents/WeMeet/2024-05 meeting.mp4", ""},
        {"Roaming/Tencent/QQMusic/QQMusicCache/song.qmc", "QQ音乐缓存"},
        {"Local/Netease/CloudMusic/webdata/cache/x", "网易云音乐网页缓存"},
        // 网易云音乐's song cache inside its cache folder: what the card's
        // suffixes name there is the 网易云音乐 row's, the rest the song
        // cache's; its downloads stay.
        {"Local/Netease/CloudMusic/Cache/Cache/1357-320-a1b2.uc", "网易云音乐歌曲缓存"},
        {"Local/Netease/CloudMusic/Cache/Cache/1357-320-a1b2.idx", "网易云音乐歌曲缓存"},
        {"Local/Netease/CloudMusic/Cache/Cache/1357-320-a1b2.info", "网易云音乐歌曲缓存"},
        {"Local/Netease/CloudMusic/Cache/Cache/part.tmp", "网易云音乐"},
        {"Local/Netease/CloudMusic/Cache/img.cache", "网易云音乐"},
        {"Local/Netease/CloudMusic/Cache/Lyric/1357", ""},
        {"Music/CloudMusic/歌手 - 歌.mp3", ""},
        // Spotify's streamed songs, the desktop program's and the Store app's.
        {"Local/Spotify/Data/a1/a1b2c3d4.file", "Spotify缓存"},
        {"Local/Packages/SpotifyAB.SpotifyMusic_zpdnekdrzrea0/LocalCache/Spotify/Data/0f/0f1e.file",
         "Spotify缓存"},
        {"Roaming/Spotify/prefs", ""},
        {"Local/Packages/SpotifyAB.SpotifyMusic_zpdnekdrzrea0/LocalCache/Spotify/prefs", ""},
        {"Local/Packages/SpotifyAB.SpotifyMusic_zpdnekdrzrea0/Settings/settings.dat", ""},
        {"Roaming/Adobe/Common/Media Cache Files/clip.cfa", "Adobe媒体缓存"},
        {"Roaming/Adobe/Common/Media Cache/Media Cache Database.db", ""},
        {"Roaming/kingsoft/wps/addons/pool/win-i386/x.7z", "WPS更新包"},
        {"Local/EpicGamesLauncher/Saved/webcache_4147/Cache/f", "Epic缓存"},
        {"Local/EpicGamesLauncher/Saved/Config/Windows/GameUserSettings.ini", ""},
        {"Local/Battle.net/Cache/x", "战网缓存"},
        {"Roaming/Battle.net/Battle.net.config", ""},
        {"Local/go-build/ab/x-d", "开发工具下载与构建缓存"},
        {"go/pkg/mod/cache/download/golang.org/x/v1.zip", "开发工具下载与构建缓存"},
        {"go/pkg/mod/golang.org/x/text@v0.14.0/go.mod", "开发工具下载与构建缓存"},
        {"go/src/proj/main.go", ""},
        {"go/bin/gopls.exe", ""},
        {".cargo/registry/cache/index.crates.io/x.crate", "开发工具下载与构建缓存"},
        {".cargo/bin/rg.exe", ""},
        {"Local/uv/cache/wheels/x", "开发工具下载与构建缓存"},
        {"Local/JetBrains/IntelliJIdea2024.1/caches/x", "开发工具下载与构建缓存"},
        {"Local/JetBrains/IntelliJIdea2024.1/LocalHistory/changes.storageData", ""},
        {".gradle/wrapper/dists/gradle-8.7-bin/x.zip", "开发工具下载与构建缓存"},
        {".m2/repository/org/x/x.jar", ""},
        {"Local/JetBrains/Toolbox/download/idea-2024.1.exe", "开发工具下载与构建缓存"},
        {"Local/JetBrains/Toolbox/state.json", ""},
        {"Local/Programs/IntelliJ IDEA Ultimate/bin/idea64.exe", ""},
        // conda's downloaded archives, never what it unpacked from them nor
        // an environment; NuGet's unpacked packages, never its settings.
        {"anaconda3/pkgs/numpy-1.26.4-py311h.conda", "conda安装包缓存"},
        {"anaconda3/pkgs/six-1.16.0-pyhd3eb1b0_1.tar.bz2", "conda安装包缓存"},
        {"anaconda3/pkgs/numpy-1.26.4-py311h/info/index.json", ""},
        {"anaconda3/pkgs/numpy-1.26.4-py311h/Lib/site-packages/numpy/core.pyd", ""},
        {"anaconda3/pkgs/cache/497deca9.json", ""},
        {"anaconda3/pkgs/urls.txt", ""},
        {"anaconda3/envs/ml/python.exe", ""},
        {"anaconda3/envs/ml/conda-meta/history", ""},
        {"Local/miniconda3/pkgs/python-3.12.2-h1d929f7_0.conda", "conda安装包缓存"},
        {".conda/pkgs/pip-24.0-py312.conda", "conda安装包缓存"},
        {".conda/environments.txt", ""},
        {".nuget/packages/newtonsoft.json/13.0.3/newtonsoft.json.13.0.3.nupkg", "NuGet全局包缓存"},
        {".nuget/packages/newtonsoft.json/13.0.3/lib/net6.0/Newtonsoft.Json.dll", "NuGet全局包缓存"},
        {"Roaming/NuGet/NuGet.Config", ""},
        // QQ NT's logs and crash reports, beside its stickers, its web
        // view's stores and its databases.
        {"Documents/Tencent Files/12345/nt_qq/nt_data/log/qq_20240501.log", "QQ日志"},
        {"Documents/Tencent Files/12345/nt_qq/nt_data/log-cache/x", "QQ日志"},
        {"Documents/Tencent Files/12345/nt_qq/nt_data/Emoji/personal_emoji/e.gif", ""},
        {"Documents/Tencent Files/12345/nt_qq/nt_db/nt_msg.db-wal", ""},
        {"Roaming/QQ/log/qq.log", "QQ日志"},
        {"Roaming/QQ/Crashpad/reports/r.dmp", "QQ日志"},
        {"Roaming/QQ/Local Storage/leveldb/000003.log", ""},
        {"Roaming/QQ/config.json", ""},
        // 企业微信, WeChat 4, 腾讯会议 and 飞书: logs, crash reports and update packages.
        {"Roaming/Tencent/WXWork/Log/2024-05-01_encrypt.log", "企业微信日志与升级包"},
        {"Roaming/Tencent/WXWork/upgrade/5.0/setup.exe", "企业微信日志与升级包"},
        {"Roaming/Tencent/WXWork/Profiles/1/settings.json", ""},
        {"Roaming/Tencent/xwechat/crashinfo/c.dmp", "微信崩溃信息"},
        {"Roaming/Tencent/xwechat/radium/users/1/applet/packages/wx1/__APP__.wxapkg", ""},
        {"Roaming/Tencent/WeMeet/Global/UpdatePackages/wemeet_update.exe", "腾讯会议升级包"},
        {"Roaming/Tencent/WeMeet/Global/Database/profile.db", ""},
        {"Roaming/LarkShell/logs/lark.log", "飞书日志"},
        {"Roaming/LarkShell/crashpad/reports/r.dmp", "飞书日志"},
        {"Roaming/LarkShell/sdk_storage/ab/resources/images/i.png", ""},
        {"Roaming/LarkShell/screenshot/20240501_rec_.mp4", ""},
        // The game launchers' logs and caches, beside their settings.
        {"Local/Electronic Arts/EA Desktop/Logs/EADesktop.log", "EA缓存"},
        {"Local/Electronic Arts/EA Desktop/IGOCache/x", "EA缓存"},
        {"Local/Electronic Arts/EA Desktop/user_1.ini", ""},
        {"Local/Riot Games/Riot Client/Logs/Riot Client Logs/r.log", "Riot日志"},
        {"Local/Riot Games/Riot Client/Data/RiotGamesPrivateSettings.yaml", ""},
        // Steam installed in the fixture, with a second library there: the
        // shader caches of both and the install folder's logs; never a game,
        // a save, the settings or the list of libraries.
        {"Steam/steamapps/shadercache/570/fozpipelinesv6/steamapp_pipeline_cache.foz",
         "Steam着色器与下载缓存"},
        {"Steam/logs/content_log.txt", "Steam着色器与下载缓存"},
        {"Steam/depotcache/1_manifest", "Steam着色器与下载缓存"},
        {"Steam/appcache/librarycache/570_header.jpg", "Steam着色器与下载缓存"},
        {"Steam/package/steam_client_win32.manifest", "Steam着色器与下载缓存"},
        // 酷狗's and 腾讯视频's caches and logs; their song keys, playlists,
        // settings and offline episodes beside.
        {"Roaming/KuGou8/ImagesCache/singer/a.jpg", "酷狗音乐图片缓存与日志"},
        {"Roaming/KuGou8/log/kugou.log", "酷狗音乐图片缓存与日志"},
        {"Roaming/KuGou8/KGMusicV3.db", ""},
        {"Roaming/KuGou8/playlistV3.db", ""},
        {"Roaming/KuGou8/KuGou.ini", ""},
        {"Roaming/Tencent/QQLive/CacheFile/v/a.tdl", "腾讯视频缓存与日志"},
        {"Roaming/Tencent/QQLive/Log/QQLive.log", "腾讯视频缓存与日志"},
        {"Roaming/Tencent/QQLive/PackageUpdate/QQLiveSetup.exe", "腾讯视频缓存与日志"},
        {"Roaming/Tencent/QQLive/Episode/e1/part1.mp4", ""},
        {"Roaming/Tencent/QQLive/user.ini", ""},
        // Telegram's media cache; its chats' store and login beside.
        {"Roaming/Telegram Desktop/tdata/user_data/cache/0/a1", "Telegram缓存"},
        {"Roaming/Telegram Desktop/tdata/user_data/media_cache/0/b2", "Telegram缓存"},
        {"Roaming/Telegram Desktop/tdata/key_datas", ""},
        {"Roaming/Telegram Desktop/tdata/D877F783D5D3EF8C/maps", ""},
        // The profile's cache folder: its rest, but the logins and the
        // models the user chose; Poetry's caches, never its environments.
        {".cache/huggingface/hub/models--m/blobs/b1", "其它程序缓存(.cache)"},
        {".cache/torch/hub/checkpoints/r.pth", "其它程序缓存(.cache)"},
        {".cache/huggingface/token", ""},
        {".cache/lm-studio/models/m/model.gguf", ""},
        {".cache/selenium/chromedriver/win64/x.exe", "构建工具下载缓存"},
        {".cargo/registry/index/index.crates.io-6f17/config.json", "构建工具下载缓存"},
        {"Local/pypoetry/Cache/artifacts/ab/cd/p.whl", "构建工具下载缓存"},
        {"Local/pypoetry/Cache/virtualenvs/proj-py3.12/Scripts/python.exe", ""},
        {"Steam/userdata/1/570/remote/save.dat", ""},
        {"Steam/config/config.vdf", ""},
        {"Steam/steamapps/common/Dota 2/game.exe", ""},
        {"Games/SteamLibrary/steamapps/shadercache/730/x.foz", "Steam着色器与下载缓存"},
        {"Games/SteamLibrary/steamapps/common/Game/game.exe", ""},
        {"Games/SteamLibrary/steamapps/appmanifest_730.acf", ""},
        // Programs built on Chromium: their stores, settings and a game's save beside the caches.
        {"Roaming/Code/Local Storage/leveldb/000003.log", ""},
        {"Roaming/Code/Cookies", ""},
        {"Roaming/Code/settings.json", ""},
        {"Roaming/Code/Service Worker/CacheStorage/a/index", ""},
        {"Local/Game/Cache/save1.sav", ""},
        {"Documents/My Games/Game/save1.sav", ""},
        {"Documents/proj/Temp/a.tmp", ""},
        {"Documents/proj/logs/build.log", ""},
        // Developers' and Microsoft's programs: caches, logs and downloads
        // beside settings, histories, stores, installed toolchains and an
        // app's own data.
        {"Roaming/Code/CachedData/1a2b3c/chrome/js/x.code", "VS Code缓存与日志"},
        {"Roaming/Code/CachedExtensionVSIXs/ms-python.python-2024.1.0", "VS Code缓存与日志"},
        {"Roaming/Code/logs/20240501T101010/main.log", "VS Code缓存与日志"},
        {"Roaming/Code - Insiders/logs/20240502T101010/main.log", "VS Code缓存与日志"},
        {"Local/Microsoft/vscode-cpptools/ipch/ab12/main.ipch", "VS Code缓存与日志"},
        {"Roaming/Code/User/settings.json", ""},
        {"Roaming/Code/User/History/-1a2b/entries.json", ""},
        {"Roaming/Code/User/workspaceStorage/ab/state.vscdb", ""},
        {"Local/electron/Cache/electron-v30.0.0-win32-x64.zip", "构建工具下载缓存"},
        {"Local/electron-builder/Cache/nsis/nsis-3.0.4.1/makensis.exe", "构建工具下载缓存"},
        {"Local/node-gyp/Cache/20.11.0/include/node/node.h", "构建工具下载缓存"},
        {"Local/pnpm-cache/metadata/registry.npmjs.org/react.json", "构建工具下载缓存"},
        {"Local/pnpm/store/v3/files/00/abcdef", ""},
        {".rustup/downloads/a1b2c3.partial", "构建工具下载缓存"},
        {".rustup/tmp/x_file", "构建工具下载缓存"},
        {".rustup/toolchains/stable-x86_64-pc-windows-msvc/bin/rustc.exe", ""},
        {".cargo/registry/src/index.crates.io-6f17d22bba15001f/serde-1.0.0/src/lib.rs", "构建工具下载缓存"},
        {".cache/selenium/chromedriver/win64/124.0/chromedriver.exe", "构建工具下载缓存"},
        {".cache/huggingface/hub/models--bert/blobs/a1", "其它程序缓存(.cache)"},
        {"Local/ms-playwright/chromium-1117/chrome-win/chrome.exe", ""},
        {"Local/UnrealEngine/Common/DerivedDataCache/a/b/c.udd", "游戏引擎缓存"},
        {"Local/UnrealEngine/5.3/Saved/Config/WindowsEditor/EditorSettings.ini", ""},
        {"Local/Unity/cache/packages/packages.unity.com/com.unity.x.tgz", "游戏引擎缓存"},
        {"Local/Adobe/CameraRaw/Cache/a1b2c3.dat", "Adobe Camera Raw缓存"},
        {"Roaming/Adobe/CameraRaw/Settings/preset.xmp", ""},
        {"Local/Microsoft/Windows/INetCache/IE/AB12CD34/banner.jpg", "Microsoft程序缓存与日志"},
        {"Local/Microsoft/Windows/INetCache/Content.Outlook/QW12ER34/contract.docx", ""},
        {"Local/Microsoft/Terminal Server Client/Cache/bcache24.bmc", "Microsoft程序缓存与日志"},
        {"Local/Microsoft/OneDrive/logs/Personal/SyncEngine.odl", "Microsoft程序缓存与日志"},
        {"Local/Microsoft/OneDrive/settings/Personal/global.ini", ""},
        {"Local/Packages/Microsoft.WindowsStore_8wekyb3d8bbwe/AC/INetCache/x1", "Microsoft程序缓存与日志"},
        {"Local/Packages/Microsoft.WindowsStore_8wekyb3d8bbwe/AC/Temp/y.bin", "Microsoft程序缓存与日志"},
        {"Local/Packages/Notes_ab12/TempState/draft.bin", "Microsoft程序缓存与日志"},
        {"Local/Packages/Notes_ab12/LocalState/notes.json", ""},
        {"Local/Packages/Notes_ab12/LocalCache/x.bin", ""},
        {"Local/Packages/Notes_ab12/Settings/settings.dat", ""},
        {"Local/Packages/Notes_ab12/Settings/roaming.lock", ""},
        // Crash reports of a browser and an Electron program, each in its
        // database; one inside a chat program's folder its own row takes;
        // a game's crash folder of another layout.
        {"Local/Google/Chrome/User Data/Crashpad/reports/0b1c.dmp", "程序崩溃报告"},
        {"Local/Google/Chrome/User Data/Crashpad/attachments/0b1c/log.txt", "程序崩溃报告"},
        {"Local/Google/Chrome/User Data/Crashpad/metadata", ""},
        {"Roaming/Slack/Crashpad/reports/5e6f.dmp", "程序崩溃报告"},
        {"Roaming/Tencent/WeChat/Crashpad/reports/7a8b.dmp", "微信(含接收文件/视频/图片)"},
        {"Local/Game/Crashes/reports/crash.dmp", ""},
        // An update waiting, the installed version's installer beside it,
        // and a folder of the same name without the updater's layout.
        {"Local/slack-updater/pending/Slack-Setup-4.0.exe", "程序更新安装包"},
        {"Local/slack-updater/installer.exe", ""},
        {"Local/notes-updater/pending/Notes-Setup.exe", ""},
    };
    write(files);
    crash_settings("Local/Google/Chrome/User Data/Crashpad");
    crash_settings("Roaming/Slack/Crashpad");
    written("Roaming/Tencent/WeChat/Crashpad/settings.dat", std::string("sdPC\x01\0\0\0", 8),
            "微信(含接收文件/视频/图片)");
    update_info("Local/slack-updater/pending", "程序更新安装包");
    written("Local/Game/Crashes/settings.dat", "[crash]\r\nupload=1\r\n", "");
    written("Local/notes-updater/pending/update-info.json", "fileName=Notes-Setup.exe\r\n", "");
    formatted_cache("Roaming/Code/Cache/Cache_Data", "内置浏览器缓存");
    formatted_cache("Local/Discord/GPUCache", "内置浏览器缓存");
    formatted_cache("AppData/LocalLow/Studio/Game/GPUCache", "内置浏览器缓存");
    formatted_cache("Roaming/Code/IndexedDB/x/GPUCache", "");
    formatted_cache("Documents/proj/Cache", "");
    formatted_cache("Roaming/Feishu/GPUCache", "飞书数据");
    std::string moved = tree.native_at("Moved");
    tree.file("Roaming/Tencent/WeChat/All Users/config/3ebffe94.ini", 0);
    {
        std::ofstream(tree.at("Roaming/Tencent/WeChat/All Users/config/3ebffe94.ini"), std::ios::binary)
            << moved;
    }
    // The settings file itself lies in the folder the first WeChat row takes whole.
    expected["微信(含接收文件/视频/图片)"].insert("Roaming/Tencent/WeChat/All Users/config/3ebffe94.ini");
    sizes["Roaming/Tencent/WeChat/All Users/config/3ebffe94.ini"] = moved.size();
    ASSERT_TRUE(moved.starts_with("C:") || moved.starts_with("c:"))
        << "the fixture must lie on drive C: " << moved;

    // Steam's list of its libraries: the fixture's, and one on D:.
    std::string libraries = "\"libraryfolders\"\n{\n";
    int number = 0;
    for (const std::string& library :
         {tree.native_at("Steam"), tree.native_at("Games/SteamLibrary"), std::string(R"(D:\SteamLibrary)")}) {
        std::string escaped;
        for (const char c : library) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        libraries +=
            "\t\"" + std::to_string(number++) + "\"\n\t{\n\t\t\"path\"\t\t\"" + escaped + "\"\n\t}\n";
    }
    libraries += "}\n";
    std::ofstream(tree.file("Steam/steamapps/libraryfolders.vdf", 0), std::ios::binary) << libraries;
    sizes["Steam/steamapps/libraryfolders.vdf"] = libraries.size();

    TempTree outside;
    outside.file("Cache/secret", 1);
    const bool linked = tree.folder_link("Local/Google/Chrome/User Data/Profile 9", outside.root());

    const auto catalogue = windows_catalogue(testing::fake_env({{"TEMP", tree.native_at("Temp")},
                                                                {"APPDATA", tree.native_at("Roaming")},
                                                                {"LOCALAPPDATA", tree.native_at("Local")},
                                                                {"USERPROFILE", tree.native_root()}}),
                                             tree.native_at("Steam"));
    check_scan(catalogue);
    check_clean(catalogue, "browser_cache", files);
    check_clean(catalogue, "windows_temp", files);
    check_clean(catalogue, "other_software", files);
    if (linked) {
        EXPECT_TRUE(outside.exists("Cache/secret"));
    }
}
#else
TEST_F(CatalogueFixture, LinuxFindsEveryCacheAndNoLoginOrDatabase) {
    const std::vector<FixtureFile> files = {
        {".cache/google-chrome/Default/Cache/Cache_Data/f_1", "Chrome缓存"},
        {".cache/google-chrome/Profile 1/Code Cache/js/index", "Chrome缓存"},
        {".config/google-chrome/Default/GPUCache/data_0", "Chrome缓存"},
        {".config/google-chrome/Profile 1/GPUCache/data_1", "Chrome缓存"},
        {".config/google-chrome/ShaderCache/data_0", "Chrome缓存"},
        {".config/google-chrome/GrShaderCache/data_0", "Chrome缓存"},
        {".config/google-chrome/Local State", ""},
        {".config/google-chrome/Default/Cookies", ""},
        {".config/google-chrome/Default/Login Data", ""},
        {".config/google-chrome/Default/History", ""},
        {".config/google-chrome/Default/Bookmarks", ""},
        {".config/google-chrome/Default/Local Storage/leveldb/000003.log", ""},
        {".config/google-chrome/Default/IndexedDB/x.leveldb/000001.ldb", ""},
        {".config/google-chrome/Default/Service Worker/CacheStorage/a1/index", ""},
        {".config/chromium/Default/Code Cache/wasm/index", "Chromium缓存"},
        {".config/microsoft-edge/Profile 3/GPUCache/data_2", "Edge缓存"},
        {".cache/mozilla/firefox/ab12.default-esr/cache2/entries/E1", "Firefox缓存"},
        {".mozilla/firefox/ab12.default-esr/cookies.sqlite", ""},
        {".mozilla/firefox/ab12.default-esr/logins.json", ""},
        {"Documents/xwechat_files/wxid_a/cache/c1", "微信缓存"},
        {"Documents/xwechat_files/wxid_a/temp/t1", "微信缓存"},
        {"Documents/xwechat_files/wxid_a/msg/file/f.pdf", "微信(接收文件/视频/图片)"},
        {"Documents/xwechat_files/wxid_a/db_storage/message/message_0.db", ""},
        {".cache/mesa_shader_cache/index", "显卡着色器缓存"},
        {".cache/pip/http/a/b", "开发工具缓存"},
        {".npm/_cacache/index-v5/aa/bb", "开发工具缓存"},
        {".npm/_logs/debug.log", ""},
        {".cache/yarn/v6/x.tgz", "开发工具缓存"},
        {".gradle/caches/modules-2/x.jar", "开发工具缓存"},
        {".gradle/gradle.properties", ""},
        {"Documents/thesis.bak", ""},
        {".config/discord/Local Storage/leveldb/x", ""},
        {".config/discord/Cookies", ""},
        {".config/discord/settings.json", ""},
        {".config/QQ/nt_qq_ab/nt_data/File/a.pdf", "QQ(接收文件/视频/图片)"},
        {".config/QQ/nt_qq_ab/nt_db/nt_msg.db", ""},
        {".config/QQ/nt_qq_ab/nt_db/nt_msg.db-wal", ""},
        {".config/DingTalk/log/a.log", "钉钉日志"},
        {".cache/go-build/aa/b", "开发工具下载与构建缓存"},
        {"go/pkg/mod/cache/download/x.zip", "开发工具下载与构建缓存"},
        {".m2/repository/x.jar", ""},
        {".cache/JetBrains/IdeaIC2024.1/caches/x", "开发工具下载与构建缓存"},
        {".cache/JetBrains/IdeaIC2024.1/LocalHistory/x", ""},
        {".local/share/Steam/steamapps/shadercache/1/x", "Steam着色器与下载缓存"},
        {".local/share/Steam/steamapps/common/Game/game.bin", ""},
        {".local/share/Steam/userdata/1/save", ""},
        {".zoom/logs/x.log", "其它程序缓存"},
        {".zoom/data/settings.db", ""},
        {"Documents/proj/Temp/a.txt", ""},
        {"Documents/proj/logs/b.log", ""},
        {".local/share/game/Cache/save.sav", ""},
        // The chat programs' logs; their logins and settings beside them.
        {".xwechat/log/mm_20240501.xlog", "微信日志"},
        {".xwechat/login/wxid_a/key_info.dat", ""},
        {".xwechat/config/global_config", ""},
        {".config/QQ/log/qq-2024-05-01.log", "QQ日志"},
        {".config/QQ/nt_qq/global/nt_data/device.dat", ""},
        {".var/app/com.alibabainc.DingTalk/config/DingTalk/log/dingtalk_1.log", "钉钉日志"},
        {".config/Slack/logs/default/webapp-console.log", "Slack日志"},
        {".config/Slack/storage/root-state.json", ""},
        // VS Code: its compiled scripts, extension packages and logs; never
        // the settings, the extensions or the workspaces' state.
        {".config/Code/CachedData/abc123/chrome/js/x.code", "VS Code缓存与日志"},
        {".config/Code/CachedExtensionVSIXs/ms-python.python-2024.1", "VS Code缓存与日志"},
        {".config/Code/logs/20240501T101010/main.log", "VS Code缓存与日志"},
        {".config/Code/User/settings.json", ""},
        {".config/Code/User/globalStorage/state.vscdb", ""},
        {".config/Code/User/workspaceStorage/ab/workspace.json", ""},
        {".vscode/extensions/ms-python.python-2024.1/package.json", ""},
        // Downloads and unpacked sources of rustup, cargo and conda; never
        // the toolchains, the environments or the unpacked packages.
        {".rustup/downloads/a1b2.partial", "开发工具安装包"},
        {".rustup/tmp/x_file", "开发工具安装包"},
        {".rustup/toolchains/stable-x86_64-unknown-linux-gnu/bin/rustc", ""},
        {".cargo/registry/src/index.crates.io-6f17/serde-1.0.200/src/lib.rs", "开发工具安装包"},
        {"miniconda3/pkgs/numpy-1.26.4-py312.conda", "开发工具安装包"},
        {"miniconda3/pkgs/zlib-1.2.13-h5eee.tar.bz2", "开发工具安装包"},
        {"miniconda3/pkgs/numpy-1.26.4-py312/info/index.json", ""},
        {"miniconda3/pkgs/urls.txt", ""},
        {"miniconda3/envs/ml/bin/python", ""},
        {".conda/pkgs/six-1.16.conda", "开发工具安装包"},
        {".conda/environments.txt", ""},
        // Earlier sessions' logs; the current ones are written to.
        // Mesa's single-file shader cache and CUDA's kernels.
        {".cache/mesa_shader_cache_db/part0/mesa_cache.db", "显卡着色器缓存"},
        {".cache/mesa_shader_cache_db/part0/mesa_cache.idx", "显卡着色器缓存"},
        {".cache/mesa_shader_cache_db/index", "显卡着色器缓存"},
        {".nv/ComputeCache/a/b1", "显卡着色器缓存"},
        // Telegram's media cache, native and as the Flatpak keeps it; its
        // chats' store and login beside.
        {".local/share/TelegramDesktop/tdata/user_data/cache/0/a1", "Telegram缓存"},
        {".local/share/TelegramDesktop/tdata/user_data/media_cache/0/b2", "Telegram缓存"},
        {".local/share/TelegramDesktop/tdata/key_datas", ""},
        {".local/share/TelegramDesktop/tdata/D877F783D5D3EF8C/maps", ""},
        {".var/app/org.telegram.desktop/data/TelegramDesktop/tdata/user_data/cache/c3", "Telegram缓存"},
        // Steam's artwork, update packages and web views' caches; its web
        // views' cookies and the games' settings stay.
        {".local/share/Steam/appcache/librarycache/570_header.jpg", "Steam着色器与下载缓存"},
        {".local/share/Steam/package/steam_client_ubuntu12.manifest", "Steam着色器与下载缓存"},
        {".local/share/Steam/config/htmlcache/Cache/f_000001", "Steam着色器与下载缓存"},
        {".local/share/Steam/config/htmlcache/Cookies", ""},
        {".local/share/Steam/config/config.vdf", ""},
        // The toolchains' indexes, packages and downloads.
        {".cargo/registry/index/index.crates.io-6f17/config.json", "开发工具下载与构建缓存"},
        {".nuget/packages/newtonsoft.json/13.0.3/newtonsoft.json.nupkg", "开发工具下载与构建缓存"},
        {".nuget/NuGet/NuGet.Config", ""},
        {".local/share/JetBrains/Toolbox/download/idea-2024.1.tar.gz", "开发工具下载与构建缓存"},
        {".local/share/JetBrains/Toolbox/apps/idea/bin/idea.sh", ""},
        {".xsession-errors.old", "桌面会话旧日志"},
        {".xsession-errors", ""},
        {".local/share/xorg/Xorg.0.log.old", "桌面会话旧日志"},
        {".local/share/xorg/Xorg.0.log", ""},
        // The rest of the cache folder, and of each Flatpak and Snap app's:
        // whatever the rows above leave, but what is not made again.
        {".cache/fontconfig/abc-le64.cache-9", "其它程序缓存(~/.cache)"},
        {".cache/some-app/sub/x", "其它程序缓存(~/.cache)"},
        {".cache/stray.bin", "其它程序缓存(~/.cache)"},
        {".cache/spotify/Data/a.file", "Spotify"},
        {".cache/spotify/Browser/b", "其它程序缓存(~/.cache)"},
        {".cache/huggingface/hub/models--m/blob", "其它程序缓存(~/.cache)"},
        {".cache/huggingface/token", ""},
        {".cache/lm-studio/models/m/model.gguf", ""},
        {".cache/ibus/libpinyin/user.conf", ""},
        {".cache/obexd/received.jpg", ""},
        {".cache/rclone/vfs/remote/unsent.txt", ""},
        {".cache/pypoetry/virtualenvs/proj-py3.12/bin/python", ""},
        {".cache/JetBrains/IdeaIC2024.1/tmp/t", ""},
        {".cache/tracker3/files/meta.db", ""},
        {".cache/tracker3/files/meta.db-wal", ""},
        {".var/app/org.gimp.GIMP/cache/gegl-0.4/swap", "其它程序缓存(~/.cache)"},
        {".var/app/org.gimp.GIMP/config/GIMP/2.10/gimprc", ""},
        {".var/app/org.gimp.GIMP/data/x", ""},
        {".var/app/org.mozilla.firefox/cache/mozilla/firefox/p/cache2/e", "Firefox缓存"},
        {".var/app/org.mozilla.firefox/cache/fontconfig/f", "其它程序缓存(~/.cache)"},
        {"snap/spotify/common/.cache/spotify/Storage/s", "其它程序缓存(~/.cache)"},
        {"snap/firefox/common/.cache/mozilla/firefox/p/cache2/e", "Firefox缓存"},
        {"snap/firefox/common/.mozilla/firefox/p/cookies.sqlite", ""},
        {"snap/firefox/4173/.cache/r", "其它程序缓存(~/.cache)"},
        {"snap/firefox/4173/.config/c", ""},
        {"snap/zoom-client/common/.cache/z", "其它程序缓存"},
        // Crash reports in the databases of a browser and of an Electron
        // program (one of them as Flatpak keeps it), their settings beside;
        // a game's crash folder of another layout.
        {".config/google-chrome/Crash Reports/completed/a1.dmp", "程序崩溃报告"},
        {".config/google-chrome/Crash Reports/completed/a1.meta", "程序崩溃报告"},
        {".config/google-chrome/Crash Reports/pending/b2.dmp", "程序崩溃报告"},
        {".config/Slack/Crashpad/new/c3.dmp", "程序崩溃报告"},
        {".var/app/com.slack.Slack/config/Slack/Crashpad/completed/d4.dmp", "程序崩溃报告"},
        {".local/share/game/crashes/completed/e5.dmp", ""},
        // Updates Electron programs downloaded: on Linux in the cache folder,
        // whose rest takes them whatever their layout.
        {".cache/slack-updater/pending/Slack-4.0.AppImage", "其它程序缓存(~/.cache)"},
        {".cache/slack-updater/installer.AppImage", "其它程序缓存(~/.cache)"},
        {".cache/notes-updater/pending/Notes.AppImage", "其它程序缓存(~/.cache)"},
    };
    write(files);
    crash_settings(".config/google-chrome/Crash Reports");
    crash_settings(".config/Slack/Crashpad");
    crash_settings(".var/app/com.slack.Slack/config/Slack/Crashpad");
    crash_settings(".local/share/game/crashes");
    update_info(".cache/slack-updater/pending", "其它程序缓存(~/.cache)");
    // Traps: settings of another format beside a folder of the same name,
    // and an updater's information of another form.
    written(".config/Game/Crashes/settings.dat", "[crash]\nupload=1\n", "");
    written(".config/Game/Crashes/completed/f6.dmp", "MDMP", "");
    written(".cache/notes-updater/pending/update-info.json", "fileName=Notes.AppImage\n",
            "其它程序缓存(~/.cache)");
    formatted_cache(".config/discord/Cache/Cache_Data", "内置浏览器缓存");
    formatted_cache(".xwechat/radium/web/profiles/multitab_1/Cache/Cache_Data", "内置浏览器缓存");
    formatted_cache(".var/app/com.slack.Slack/config/Slack/GPUCache", "内置浏览器缓存");
    formatted_cache(".config/discord/IndexedDB/x/GPUCache", "");
    formatted_cache("Documents/proj/Cache", "");
    // A cache of Chromium's format in a cache folder is that folder's rest.
    formatted_cache(".cache/electron-app/Cache", "其它程序缓存(~/.cache)");
    formatted_cache(".var/app/com.slack.Slack/cache/x/GPUCache", "其它程序缓存(~/.cache)");
    TempTree outside;
    outside.file("GPUCache/secret", 1);
    ASSERT_TRUE(tree.folder_link(".config/google-chrome/Profile 9", outside.root()));
    // The Snap's current revision is a link to one of its folders.
    ASSERT_TRUE(tree.folder_link("snap/firefox/current", tree.at("snap/firefox/4173")));

    // TMPDIR and the Downloads folder point at empty folders of the fixture.
    tree.folder("tmp");
    tree.folder("Downloads");
    const auto catalogue =
        linux_catalogue(testing::fake_env({{"HOME", tree.native_root()}, {"TMPDIR", tree.native_at("tmp")}}));
    check_scan(catalogue);
    check_clean(catalogue, "browser_cache", files);
    check_clean(catalogue, "social_apps", files);
    check_clean(catalogue, "other_software", files);
    check_clean(catalogue, "windows_temp", files);
    EXPECT_TRUE(outside.exists("GPUCache/secret"));
}
#endif

}  // namespace
}  // namespace kestrune
