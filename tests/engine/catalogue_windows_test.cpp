#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue.h"
#include "folder_pattern.h"
#include "fake_env.h"

namespace kestrune {
namespace {

using testing::fake_env;

const Subcategory& find_sub(const std::vector<Category>& catalogue, const std::string& name) {
    for (const Category& category : catalogue)
        for (const Subcategory& sub : category.subcategories)
            if (sub.name == name) return sub;
    throw std::runtime_error("no subcategory " + name);
}

// The catalogue's first subcategories of each category, and the first
// folders of each, as "key|name|path;path" for each line of `lines`: each
// line is checked against the same number of subcategories and folders.
std::vector<std::string> leading_rows(const std::vector<Category>& catalogue,
                                      const std::vector<std::string>& lines) {
    std::vector<std::string> rows;
    std::map<std::string, std::size_t> next;
    for (const std::string& line : lines) {
        const std::string key = line.substr(0, line.find('|'));
        const std::size_t folders = static_cast<std::size_t>(std::count(line.begin(), line.end(), ';')) + 1;
        const auto category =
            std::find_if(catalogue.begin(), catalogue.end(), [&](const Category& c) { return c.key == key; });
        if (category == catalogue.end() || next[key] >= category->subcategories.size()) {
            rows.push_back(key + "|(missing)");
            continue;
        }
        const Subcategory& sub = category->subcategories[next[key]++];
        std::string row = key + "|" + sub.name + "|";
        for (std::size_t i = 0; i < sub.paths.size() && i < folders; ++i)
            row += (i ? ";" : "") + sub.paths[i];
        // A folder taken but for what its program needs.
        for (const FolderPattern& pattern : sub.patterns)
            if (pattern.rule == PatternRule::cache_rest && sub.paths.empty())
                row += pattern.base + " (the rest)";
        // These keep their category's suffix rule.
        if (sub.extensions) row += " (own suffix rule)";
        rows.push_back(row);
    }
    return rows;
}

const EnvLookup full_env = fake_env({{"TEMP", R"(C:\Users\u\AppData\Local\Temp)"},
                                     {"APPDATA", R"(C:\Users\u\AppData\Roaming)"},
                                     {"LOCALAPPDATA", R"(C:\Users\u\AppData\Local)"},
                                     {"USERPROFILE", R"(C:\Users\u)"}});

TEST(WindowsCatalogue, HasTheEightCategoriesWithTheirLooks) {
    const std::vector<Category> catalogue = windows_catalogue(full_env);
    struct Look {
        const char *key, *name, *icon, *color, *gradient;
        std::vector<std::string> extensions;
    };
    const std::vector<Look> looks = {
        {"windows_temp",
         "Windows临时文件",
         "\U0001F5D1\uFE0F",
         "#e74c3c",
         "#ffebee",
         {".tmp", ".temp", ".log", ".bak", ".old"}},
        {"windows_update", "Windows更新补丁", "\U0001F504", "#3498db", "#e3f2fd", {}},
        {"browser_cache", "浏览器缓存", "\U0001F310", "#2ecc71", "#e8f5e9", {}},
        {"office_suite",
         "办公系统",
         "\U0001F4BC",
         "#f39c12",
         "#fff3e0",
         {".tmp", ".bak", ".log", ".asd", ".cache", ".ari", ".wbk"}},
        {"media_apps", "多媒体软件", "\U0001F3A8", "#9b59b6", "#f3e5f5", {".cache", ".tmp"}},
        {"social_apps", "社交软件", "\U0001F4AC", "#00bcd4", "#e0f7fa", {}},
        {"other_software", "其它软件", "\U0001F4E6", "#607d8b", "#eceff1", {}},
        {"recycle_bin", "回收站", "\u267B\uFE0F", "#4caf50", "#e8f5e9", {}},
    };
    ASSERT_EQ(catalogue.size(), looks.size());
    for (std::size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(looks[i].key);
        EXPECT_EQ(catalogue[i].key, looks[i].key);
        EXPECT_EQ(catalogue[i].name, looks[i].name);
        EXPECT_EQ(catalogue[i].icon, looks[i].icon);
        EXPECT_EQ(catalogue[i].color, looks[i].color);
        EXPECT_EQ(catalogue[i].gradient, looks[i].gradient);
        EXPECT_EQ(catalogue[i].extensions, looks[i].extensions);
    }
}

// The catalogue the program started with comes first in each category, each
// subcategory's folders first and unchanged; what was added since follows.
TEST(WindowsCatalogue, BuildsEveryFolderFromItsBase) {
    const std::vector<std::string> expected = {
        R"(windows_temp|系统临时文件|C:\Windows\Temp)",
        R"(windows_temp|用户临时文件|C:\Users\u\AppData\Local\Temp)",
        R"(windows_update|更新下载|C:\Windows\SoftwareDistribution\Download)",
        R"(browser_cache|Chrome缓存|C:\Users\u\AppData\Local\Google\Chrome\User Data\Default\Cache)",
        R"(browser_cache|Edge缓存|C:\Users\u\AppData\Local\Microsoft\Edge\User Data\Default\Cache)",
        R"(browser_cache|360浏览器|C:\Users\u\AppData\Local\360Chrome\Chrome\User Data\Default\Cache)",
        R"(browser_cache|QQ浏览器|C:\Users\u\AppData\Local\QQBrowser\User Data\Default\Cache)",
        R"(office_suite|WPS文字(临时编辑/自动备份)|C:\Users\u\AppData\Local\Kingsoft\wps\wps)",
        R"(office_suite|WPS表格(临时编辑/自动备份)|C:\Users\u\AppData\Local\Kingsoft\wps\et)",
        R"(office_suite|WPS演示(临时编辑/自动备份)|C:\Users\u\AppData\Local\Kingsoft\wps\wpp)",
        R"(office_suite|WPS云文档本地缓存|C:\Users\u\AppData\Local\Kingsoft\wps\cloud;C:\Users\u\AppData\Roaming\Kingsoft\wps\cloud)",
        R"(office_suite|WPS运行时缓存|C:\Users\u\AppData\Local\Kingsoft\wpscache;C:\Users\u\AppData\Roaming\Kingsoft\wpscache)",
        R"(office_suite|Word|C:\Users\u\AppData\Roaming\Microsoft\Word)",
        R"(office_suite|Excel|C:\Users\u\AppData\Roaming\Microsoft\Excel)",
        R"(office_suite|PowerPoint|C:\Users\u\AppData\Roaming\Microsoft\PowerPoint)",
        R"(media_apps|爱奇艺|C:\Users\u\AppData\Local\iqiyi)",
        R"(media_apps|优酷|C:\Users\u\AppData\Local\Youku)",
        R"(media_apps|腾讯视频|C:\Users\u\AppData\Local\TencentVideo)",
        R"(media_apps|暴风影音|C:\Users\u\AppData\Local\BaYinHe)",
        R"(media_apps|iTunes|C:\Users\u\AppData\Local\Apple Computer\iTunes)",
        R"(media_apps|网易云音乐|C:\Users\u\AppData\Local\Netease\CloudMusic\Cache)",
        R"(media_apps|酷狗音乐|C:\Users\u\AppData\Local\KuGou\Cache)",
        R"(social_apps|微信(含接收文件/视频/图片)|C:\Users\u\AppData\Roaming\Tencent\WeChat)",
        R"(social_apps|QQ(含接收文件/视频/图片)|C:\Users\u\AppData\Roaming\Tencent\QQ)",
        R"(social_apps|TIM(含接收文件/视频/图片)|C:\Users\u\AppData\Roaming\Tencent\TIM)",
        R"(social_apps|飞书缓存|C:\Users\u\AppData\Local\Feishu (the rest))",
        R"(social_apps|飞书数据|C:\Users\u\AppData\Roaming\Feishu)",
        R"(social_apps|钉钉缓存|C:\Users\u\AppData\Local\DingDing)",
        R"(social_apps|钉钉数据|C:\Users\u\AppData\Roaming\DingTalk)",
        R"(other_software|系统下载文件夹|C:\Users\u\Downloads)",
        R"(other_software|百度网盘|C:\Users\u\AppData\Local\Baidu\BaiduNetdisk\download)",
        R"(other_software|夸克网盘|C:\Users\u\AppData\Local\Quark\QuarkCloudDrive\download)",
        R"(other_software|软件升级|C:\Users\u\Tencent\TencentDownload;C:\Users\u\AppData\Local\Tencent\QQDownload)",
        R"(recycle_bin|回收站文件|C:\$Recycle.Bin)",
    };
    EXPECT_EQ(leading_rows(windows_catalogue(full_env), expected), expected);
}

TEST(WindowsCatalogue, AddsNoSeparatorAfterOneAndKeepsTheBaseAsWritten) {
    for (const char* base : {R"(C:\Users\u\AppData\Local\)", "C:/Users/u/AppData/Local/"}) {
        const auto catalogue = windows_catalogue(fake_env({{"LOCALAPPDATA", base}}));
        EXPECT_EQ(find_sub(catalogue, "优酷").paths, std::vector<std::string>{std::string(base) + "Youku"});
    }
    const auto catalogue = windows_catalogue(fake_env({{"LOCALAPPDATA", "c:/users/U/local"}}));
    EXPECT_EQ(find_sub(catalogue, "酷狗音乐").paths,
              std::vector<std::string>{R"(c:/users/U/local\KuGou\Cache)"});
}

TEST(WindowsCatalogue, LeavesOutFoldersWhoseBaseIsNotSet) {
    // APPDATA unset, USERPROFILE empty: their folders go, the subcategories stay.
    const auto catalogue =
        windows_catalogue(fake_env({{"LOCALAPPDATA", R"(C:\L)"}, {"USERPROFILE", ""}, {"TEMP", R"(C:\T)"}}));
    EXPECT_TRUE(find_sub(catalogue, "微信(含接收文件/视频/图片)").paths.empty());
    EXPECT_TRUE(find_sub(catalogue, "Word").paths.empty());
    const std::vector<FolderPattern>& feishu = find_sub(catalogue, "飞书缓存").patterns;
    ASSERT_EQ(feishu.size(), 1u);
    EXPECT_EQ(feishu[0].base, R"(C:\L\Feishu)");
    EXPECT_EQ(feishu[0].rule, PatternRule::cache_rest);
    EXPECT_EQ(feishu[0].left_alone, (std::vector<std::string>{"*.exe", "app", "app-*"}));
    EXPECT_EQ(find_sub(catalogue, "软件升级").paths, std::vector<std::string>{R"(C:\L\Tencent\QQDownload)"});
    EXPECT_EQ(catalogue[3].subcategories.size(), 10u);
    EXPECT_EQ(find_sub(catalogue, "回收站文件").paths, std::vector<std::string>{R"(C:\$Recycle.Bin)"});
}

TEST(WindowsCatalogue, MarksTheFoldersOfTheUsersOwnFiles) {
    std::vector<std::string> user_files;
    for (const Category& category : windows_catalogue(full_env))
        for (const Subcategory& sub : category.subcategories)
            if (sub.user_files) user_files.push_back(sub.name);
    EXPECT_EQ(user_files, (std::vector<std::string>{"Word", "微信(含接收文件/视频/图片)",
                                                    "QQ(含接收文件/视频/图片)", "TIM(含接收文件/视频/图片)",
                                                    "飞书数据", "钉钉数据", "企业微信(含接收文件/图片)",
                                                    "系统下载文件夹", "百度网盘", "夸克网盘", "回收站文件"}));
}

TEST(WindowsCatalogue, UserTempFollowsTemp) {
    // Unset, or no full path: no folder, rather than one found relative to
    // wherever the program runs; the subcategory stays, empty.
    for (const char* temp : {"", "Temp", R"(\Temp)", "C:Temp", R"(%OTHER%\Temp)"}) {
        const auto catalogue = windows_catalogue(*temp ? fake_env({{"TEMP", temp}}) : fake_env({}));
        EXPECT_TRUE(find_sub(catalogue, "用户临时文件").paths.empty()) << temp;
    }
    EXPECT_EQ(find_sub(windows_catalogue(fake_env({{"TEMP", R"(\\server\share\t)"}})), "用户临时文件").paths,
              std::vector<std::string>{R"(\\server\share\t)"});
    EXPECT_EQ(find_sub(windows_catalogue(fake_env({{"TEMP", "d:/t"}})), "用户临时文件").paths,
              std::vector<std::string>{"d:/t"});
    const auto same = windows_catalogue(fake_env({{"TEMP", R"(C:\Windows\Temp)"}}));
    EXPECT_EQ(same[0].subcategories[0].paths, same[0].subcategories[1].paths);
}

}  // namespace
}  // namespace kestrune

namespace kestrune {
namespace {

// The last name of every place a subcategory names: of each folder, and of
// each pattern.
std::vector<std::string> last_names(const Subcategory& sub) {
    std::vector<std::string> names;
    const auto last = [](const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); };
    for (const std::string& path : sub.paths) names.push_back(last(path));
    for (const FolderPattern& pattern : sub.patterns)
        if (pattern.rule == PatternRule::names) names.push_back(last(pattern.base + "\\" + pattern.below));
    return names;
}

const Category& category_of(const std::vector<Category>& catalogue, const std::string& key) {
    for (const Category& category : catalogue)
        if (category.key == key) return category;
    throw std::runtime_error("no category " + key);
}

TEST(WindowsCatalogue, AddsItsFurtherPlacesAtTheEndOfTheirCards) {
    const std::vector<Category> catalogue = windows_catalogue(full_env);
    const std::map<std::string, std::vector<std::string>> added = {
        {"windows_temp",
         {"Windows错误报告", "程序崩溃转储", "缩略图缓存", "显卡着色器缓存", "7天前的临时文件",
          "Windows服务日志", "程序崩溃报告"}},
        {"windows_update", {"传递优化缓存", "Windows升级残留"}},
        {"browser_cache",
         {"Firefox缓存", "360安全浏览器", "搜狗浏览器", "Brave缓存", "Opera缓存", "Vivaldi缓存",
          "内置浏览器缓存"}},
        {"office_suite", {"PowerPoint", "WPS更新包", "Office更新下载"}},
        {"media_apps",
         {"酷狗音乐", "QQ音乐缓存", "网易云音乐网页缓存", "Adobe媒体缓存", "Adobe Camera Raw缓存",
          "网易云音乐歌曲缓存", "Spotify缓存", "酷狗音乐图片缓存与日志", "腾讯视频缓存与日志"}},
        {"social_apps",
         {"微信缓存", "企业微信(含接收文件/图片)", "微信日志", "腾讯会议日志", "QQ日志",
          "企业微信日志与升级包", "微信崩溃信息", "腾讯会议升级包", "飞书日志", "Telegram缓存"}},
        {"other_software",
         {"开发工具缓存", "Steam网页缓存", "显卡驱动安装包", "Steam着色器与下载缓存", "Epic缓存", "战网缓存",
          "EA缓存", "GOG Galaxy缓存", "Riot日志", "开发工具下载与构建缓存", "程序更新安装包",
          "VS Code缓存与日志", "构建工具下载缓存", "游戏引擎缓存", "其它程序缓存(.cache)",
          "Microsoft程序缓存与日志", "conda安装包缓存", "NuGet全局包缓存"}},
    };
    for (const auto& [key, names] : added) {
        const std::vector<Subcategory>& subs = category_of(catalogue, key).subcategories;
        ASSERT_GE(subs.size(), names.size());
        std::vector<std::string> last;
        for (std::size_t i = subs.size() - names.size(); i < subs.size(); ++i) last.push_back(subs[i].name);
        EXPECT_EQ(last, names) << key;
    }
    // Reports, dumps, thumbnails and shaders count whatever their names end with.
    for (const Subcategory& sub : category_of(catalogue, "windows_temp").subcategories)
        EXPECT_EQ(sub.extensions.has_value(), sub.name != "系统临时文件" && sub.name != "用户临时文件")
            << sub.name;
}

// The developers', creative and Microsoft programs' rows: each folder in
// full, the Store apps' ones for every app, and every file counted.
TEST(WindowsCatalogue, NamesTheToolsCachesLogsAndDownloads) {
    const std::vector<Category> catalogue = windows_catalogue(full_env);
    const std::string local = R"(C:\Users\u\AppData\Local\)", roaming = R"(C:\Users\u\AppData\Roaming\)",
                      profile = R"(C:\Users\u\)";
    const std::map<std::string, std::vector<std::string>> rows = {
        {"VS Code缓存与日志",
         {roaming + "Code\\CachedData", roaming + "Code\\CachedExtensionVSIXs", roaming + "Code\\logs",
          roaming + "Code - Insiders\\CachedData", roaming + "Code - Insiders\\CachedExtensionVSIXs",
          roaming + "Code - Insiders\\logs", local + "Microsoft\\vscode-cpptools\\ipch"}},
        {"构建工具下载缓存",
         {local + "electron\\Cache", local + "electron-builder\\Cache", local + "node-gyp\\Cache",
          local + "pnpm-cache", profile + ".rustup\\downloads", profile + ".rustup\\tmp",
          profile + ".cargo\\registry\\src", profile + ".cache\\selenium",
          profile + ".cargo\\registry\\index", local + "pypoetry\\Cache\\artifacts",
          local + "pypoetry\\Cache\\cache"}},
        {"游戏引擎缓存", {local + "UnrealEngine\\Common\\DerivedDataCache", local + "Unity\\cache"}},
        {"Adobe Camera Raw缓存", {local + "Adobe\\CameraRaw\\Cache"}},
        {"Microsoft程序缓存与日志",
         {local + "Microsoft\\Windows\\INetCache\\IE", local + "Microsoft\\Windows\\INetCache\\Low",
          local + "Microsoft\\Windows\\INetCache\\Content.IE5",
          local + "Microsoft\\Terminal Server Client\\Cache", local + "Microsoft\\OneDrive\\logs",
          local + "Microsoft\\OneDrive\\setup\\logs", local + "Packages\\*\\AC\\INetCache",
          local + "Packages\\*\\AC\\Temp", local + "Packages\\*\\TempState"}},
    };
    for (const auto& [name, folders] : rows) {
        const Subcategory& sub = find_sub(catalogue, name);
        std::vector<std::string> named = sub.paths;
        for (const FolderPattern& pattern : sub.patterns)
            named.push_back(pattern_text(pattern, PathStyle::windows));
        EXPECT_EQ(named, folders) << name;
        EXPECT_EQ(sub.extensions, std::vector<std::string>{}) << name;
        EXPECT_FALSE(sub.user_files) << name;
    }
}

// The crash reports and the downloaded updates are searched for in the
// application-data folders, each base with the same places left to other
// rows as the caches' search, so that one scan searches it once.
TEST(WindowsCatalogue, SearchesTheApplicationDataFoldersForCrashReportsAndUpdates) {
    const std::vector<Category> catalogue = windows_catalogue(full_env);
    using Search = std::pair<std::string, PatternRule>;
    const auto searches = [&](const std::string& name) {
        std::vector<Search> found;
        for (const FolderPattern& pattern : find_sub(catalogue, name).patterns)
            found.emplace_back(pattern.base, pattern.rule);
        return found;
    };
    // The bases as the caches' search has them: the folder joined with nothing.
    const std::string local = R"(C:\Users\u\AppData\Local\)", roaming = R"(C:\Users\u\AppData\Roaming\)",
                      low = R"(C:\Users\u\AppData\LocalLow)";
    EXPECT_EQ(find_sub(catalogue, "内置浏览器缓存").patterns.at(0).base, local);
    EXPECT_EQ(searches("程序崩溃报告"), (std::vector<Search>{{local, PatternRule::crash_reports},
                                                             {roaming, PatternRule::crash_reports},
                                                             {low, PatternRule::crash_reports}}));
    EXPECT_EQ(searches("程序更新安装包"), (std::vector<Search>{{local, PatternRule::pending_updates}}));
    EXPECT_EQ(category_of(catalogue, "windows_temp").subcategories.back().name, "程序崩溃报告");
    const std::vector<std::string>& taken =
        find_sub(catalogue, "内置浏览器缓存").patterns.at(0).taken_elsewhere;
    EXPECT_FALSE(taken.empty());
    for (const char* name : {"程序崩溃报告", "程序更新安装包"})
        for (const FolderPattern& pattern : find_sub(catalogue, name).patterns) {
            EXPECT_EQ(pattern.taken_elsewhere, taken) << name;
            EXPECT_TRUE(pattern.below.empty()) << name;
        }
}

TEST(WindowsCatalogue, NamesOnlyCacheFoldersOfABrowser) {
    const std::set<std::string> caches = {"Cache",         "Code Cache",        "GPUCache",    "ShaderCache",
                                          "GrShaderCache", "GraphiteDawnCache", "cache2",      "startupCache",
                                          "thumbnails",    "jumpListCache",     "shader-cache"};
    const std::vector<Category> catalogue = windows_catalogue(full_env);
    for (const Subcategory& sub : category_of(catalogue, "browser_cache").subcategories) {
        EXPECT_FALSE(sub.paths.empty() && sub.patterns.empty()) << sub.name;
        // The caches of programs built on Chromium are found by their format alone.
        for (const FolderPattern& pattern : sub.patterns)
            EXPECT_EQ(pattern.rule == PatternRule::engine_caches, sub.name == "内置浏览器缓存") << sub.name;
        for (const std::string& name : last_names(sub))
            EXPECT_TRUE(caches.contains(name)) << sub.name << ": " << name;
    }
}

TEST(WindowsCatalogue, NamesReceivedFilesAndCachesOfAChatButNeverItsMessages) {
    const std::vector<Category> catalogue = windows_catalogue(full_env);
    const std::set<std::string> received = {"Image", "Video",  "File",  "Audio", "FileRecv",
                                            "Pic",   "attach", "video", "file"};
    const std::set<std::string> caches = {"Cache", "Sns", "Temp", "cache", "temp"};
    for (const char* name : {"微信(含接收文件/视频/图片)", "QQ(含接收文件/视频/图片)", "微信缓存"}) {
        const Subcategory& sub = find_sub(catalogue, name);
        for (const FolderPattern& pattern : sub.patterns) {
            const std::string last = pattern.below.substr(pattern.below.find_last_of('\\') + 1);
            EXPECT_TRUE((sub.user_files ? received : caches).contains(last)) << name << ": " << pattern.below;
            for (const char* never : {"Msg", "nt_db", "nt_msg", "db_storage", ".db"})
                EXPECT_EQ(pattern.below.find(never), std::string::npos) << pattern.below;
        }
    }
    EXPECT_FALSE(find_sub(catalogue, "微信缓存").user_files);
}

// The names of a place, split at either separator.
std::vector<std::string> place_names(const std::string& place) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at <= place.size()) {
        const std::size_t end = std::min(place.find_first_of("\\/", at), place.size());
        if (end > at) names.push_back(place.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

// Whether the place `outer` may be, or hold, the place `inner`: name by
// name, a `*` in either standing for any run of characters.
bool may_hold(const std::vector<std::string>& outer, const std::vector<std::string>& inner) {
    if (outer.size() > inner.size()) return false;
    for (std::size_t i = 0; i < outer.size(); ++i)
        if (!matches_name_pattern(inner[i], outer[i], true) &&
            !matches_name_pattern(outer[i], inner[i], true))
            return false;
    return true;
}

// A file is taken by one row alone: no row's folder is, or lies inside,
// another's (the searches for caches leave to the rows what these name).
// Those that take the rest of their card's suffix rule share their folders
// only with rows that keep that rule, in their own card, and take what
// these leave.
TEST(WindowsCatalogue, NamesEachFolderInOneRowAlone) {
    struct Place {
        const Category* card;
        const Subcategory* row;
        std::vector<std::string> names;
    };
    const std::vector<Category> catalogue = windows_catalogue(full_env);
    std::vector<Place> places;
    for (const Category& category : catalogue)
        for (const Subcategory& sub : category.subcategories) {
            for (const std::string& path : sub.paths) places.push_back({&category, &sub, place_names(path)});
            for (const FolderPattern& pattern : sub.patterns)
                if (pattern.rule == PatternRule::names)
                    places.push_back({&category, &sub, place_names(pattern.base + "\\" + pattern.below)});
        }
    const auto shares = [](const Place& rest, const Place& other) {
        return rest.row->rest_older_than_days && !other.row->rest_older_than_days &&
               rest.card == other.card && !other.row->extensions;
    };
    std::size_t shared = 0;
    for (const Place& outer : places)
        for (const Place& inner : places)
            if (outer.row != inner.row && may_hold(outer.names, inner.names)) {
                const bool allowed = shares(outer, inner) || shares(inner, outer);
                shared += allowed;
                EXPECT_TRUE(allowed) << outer.row->name << " takes the folder of " << inner.row->name;
            }
    // The temporary folders' two pairs, and 网易云音乐's song cache inside its folder.
    EXPECT_EQ(shared, 5u);
}

// The song cache inside 网易云音乐's folder takes, whatever their age, the
// files that row's suffixes leave; the old temporary files only those a week old.
TEST(WindowsCatalogue, TakesTheRestOfASuffixRowByItsAgeOrAtEveryAge) {
    const std::vector<Category> catalogue = windows_catalogue(full_env);
    EXPECT_EQ(find_sub(catalogue, "7天前的临时文件").rest_older_than_days, 7);
    const Subcategory& songs = find_sub(catalogue, "网易云音乐歌曲缓存");
    EXPECT_EQ(songs.rest_older_than_days, 0);
    EXPECT_EQ(songs.paths,
              std::vector<std::string>{R"(C:\Users\u\AppData\Local\Netease\CloudMusic\Cache\Cache)"});
    EXPECT_FALSE(find_sub(catalogue, "网易云音乐").extensions) << "the card's suffixes";
    for (const Category& category : catalogue)
        for (const Subcategory& sub : category.subcategories)
            if (sub.name != "7天前的临时文件" && sub.name != "网易云音乐歌曲缓存") {
                EXPECT_FALSE(sub.rest_older_than_days) << sub.name;
            }
}

// conda's package caches: only the downloaded archives in them, never the
// unpacked packages beside them nor an environment.
TEST(WindowsCatalogue, NamesOnlyTheArchivesOfCondasPackageCaches) {
    const std::vector<Category> catalogue = windows_catalogue(full_env);
    const Subcategory& conda = find_sub(catalogue, "conda安装包缓存");
    EXPECT_TRUE(conda.paths.empty());
    std::set<std::string> bases;
    for (const FolderPattern& pattern : conda.patterns) {
        EXPECT_TRUE(pattern.files) << pattern.below;
        EXPECT_TRUE(pattern.below == "*.conda" || pattern.below == "*.tar.bz2") << pattern.below;
        bases.insert(pattern.base);
    }
    EXPECT_EQ(conda.patterns.size(), 2 * bases.size()) << "both kinds of archive in each";
    EXPECT_EQ(bases, (std::set<std::string>{R"(C:\Users\u\anaconda3\pkgs)", R"(C:\Users\u\miniconda3\pkgs)",
                                            R"(C:\Users\u\miniforge3\pkgs)", R"(C:\Users\u\.conda\pkgs)",
                                            R"(C:\Users\u\AppData\Local\anaconda3\pkgs)",
                                            R"(C:\Users\u\AppData\Local\miniconda3\pkgs)"}));
}

// Downloads kept outside the user's profile, by programs installed for all users.
TEST(WindowsCatalogue, NamesTheDownloadsOfProgramsInstalledForAllUsers) {
    const std::vector<Category> catalogue = windows_catalogue(full_env);
    const std::vector<std::pair<const char*, const char*>> places = {
        {"Epic缓存", R"(C:\ProgramData\Epic\EpicGamesLauncher\VaultCache)"},
        {"Office更新下载", R"(C:\Program Files\Microsoft Office\Updates\Download)"},
        {"Office更新下载", R"(C:\Program Files (x86)\Microsoft Office\Updates\Download)"},
    };
    for (const auto& [row, path] : places) {
        const std::vector<std::string>& paths = find_sub(catalogue, row).paths;
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << row << ": " << path;
    }
    EXPECT_EQ(find_sub(catalogue, "Office更新下载").paths.size(), 2u);
}

TEST(WindowsCatalogue, ExpandsProfilesAndAccountsWhenAScanStarts) {
    const std::vector<Category> catalogue = windows_catalogue(full_env);
    const std::vector<FolderPattern>& chrome = find_sub(catalogue, "Chrome缓存").patterns;
    EXPECT_NE(
        std::find(chrome.begin(), chrome.end(),
                  FolderPattern{R"(C:\Users\u\AppData\Local\Google\Chrome\User Data)", R"(Profile *\Cache)"}),
        chrome.end());
    const std::vector<FolderPattern>& dumps = find_sub(catalogue, "程序崩溃转储").patterns;
    EXPECT_EQ(dumps, (std::vector<FolderPattern>{{R"(C:\Windows)", "MEMORY.DMP", true}}));
    // Without settings of its own WeChat's files lie in Documents.
    EXPECT_EQ(find_sub(catalogue, "微信缓存").patterns.front(),
              (FolderPattern{R"(C:\Users\u\Documents\WeChat Files)", R"(*\FileStorage\Cache)"}));
}

}  // namespace
}  // namespace kestrune
