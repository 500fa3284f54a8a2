#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "catalogue.h"
#include "catalogue_builder.h"
#include "folder_exists.h"
#include "os_root.h"
#include "path_join.h"
#include "steam_libraries.h"
#include "user_dirs.h"

namespace kestrune {
namespace {

// `system_crash` and `system_logs` are folders only root may clean. `steam_install`
// stands for each of Steam's install folders, `steam_library` for each of
// their libraries inside the home (the install folders first).
// `whole_cache` is the cache folder only where every file of it may go
// (whole_cache_dir).
enum class Base {
    fixed,
    user_temp,
    home,
    cache,
    whole_cache,
    config,
    data,
    downloads,
    system_crash,
    system_logs,
    steam_install,
    steam_library
};

using Folder = FolderSpec<Base>;

// The programs behind the folders, by the file names of their processes.
const Program chrome{
    "Chrome",
    {"chrome", "google-chrome", "google-chrome-stable", "google-chrome-beta", "google-chrome-unstable"}};
const Program edge{
    "Edge",
    {"msedge", "microsoft-edge", "microsoft-edge-stable", "microsoft-edge-beta", "microsoft-edge-dev"}};
const Program chromium{"Chromium", {"chromium", "chromium-browser"}};
const Program firefox{"Firefox", {"firefox", "firefox-esr", "firefox-bin"}};
const Program wps{"WPS", {"wps", "et", "wpp", "wpspdf"}};
const Program libreoffice{"LibreOffice", {"soffice.bin", "soffice", "libreoffice"}};
const Program cloud_music{"网易云音乐", {"netease-cloud-music"}};
const Program vlc{"VLC", {"vlc"}};
const Program spotify{"Spotify", {"spotify"}};
const Program wechat{"微信", {"wechat", "weixin"}};
const Program qq{"QQ", {"qq"}};
const Program feishu{"飞书", {"feishu", "lark", "bytedance-feishu"}};
const Program dingtalk{"钉钉", {"dingtalk", "com.alibabainc.dingtalk"}};
const Program baidu_netdisk{"百度网盘", {"baidunetdisk"}};
const Program steam{"Steam", {"steam", "steamwebhelper"}};
const Program slack{"Slack", {"slack"}};
const Program vscode{"VS Code", {"code", "code-insiders", "codium"}};
const Program telegram{"Telegram", {"telegram-desktop", "Telegram"}};

std::vector<Folder> operator+(std::vector<Folder> a, const std::vector<Folder>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A Chromium-based browser keeps its page and script caches below the cache
// folder (listed whole) and its graphics caches in its settings folder
// `dir`, beside each profile's cookies, logins and history, which are never
// named.
std::vector<Folder> chromium_settings_caches(const std::string& dir) {
    std::vector<Folder> folders;
    for (const char* profile : {"Default", "Profile *", "Guest Profile"})
        for (const char* cache : {"Code Cache", "GPUCache"})
            folders.push_back({Base::config, dir + "/" + profile + "/" + cache});
    for (const char* cache : {"ShaderCache", "GrShaderCache", "GraphiteDawnCache"})
        folders.push_back({Base::config, dir + "/" + cache});
    return folders;
}

// Each subcategory's own suffix rule where it has one: every file counts.
const std::optional<std::vector<std::string>> every_file = std::vector<std::string>{};

// In the order of category_looks().
const std::vector<CategorySpec<Base>>& category_specs() {
    using enum Base;
    constexpr Holds user_files = Holds::user_files;
    static const std::vector<CategorySpec<Base>> specs = {
        {"Linux临时文件",
         {".tmp", ".temp", ".log", ".bak", ".old"},
         {{"系统临时文件", {{fixed, "/var/tmp"}}},
          {"用户临时文件", {{user_temp, ""}}},
          // Only root may delete them: the folders are left out for anyone else.
          {"程序崩溃转储",
           {{system_crash, "/var/crash"}, {system_crash, "/var/lib/systemd/coredump"}},
           {},
           Holds::cache,
           every_file},
          // The drivers compile the shaders again on a program's next start.
          {"显卡着色器缓存",
           {{cache, "mesa_shader_cache"},
            {cache, "mesa_shader_cache_db"},
            // Mesa's single-file cache is named like a database; it is not one.
            {cache, "mesa_shader_cache_db/part*/mesa_cache.db", Finds::files},
            {cache, "nvidia/GLCache"},
            {home, ".nv/GLCache"},
            // CUDA's compiled kernels, compiled again by the driver.
            {home, ".nv/ComputeCache"}},
           {},
           Holds::cache,
           every_file},
          // What the suffix rows leave of the temporary folders (/var/tmp,
          // and TMPDIR or else /tmp), untouched for a week.
          {"7天前的临时文件", {{fixed, "/var/tmp"}, {user_temp, ""}}, {}, Holds::cache, every_file, 7},
          // Logs the system has rotated away (compressed, or numbered .1,
          // or .old): nothing writes to them again. So are the journal files
          // journald has closed (named with an `@`) or set aside as damaged
          // (`.journal~`), which `journalctl --vacuum-*` removes too; the
          // files it writes to (system.journal, user-*.journal) are never
          // named. Only root may delete them.
          {"系统日志(已轮转)",
           {{system_logs, "/var/log/*.gz", Finds::files},
            {system_logs, "/var/log/*.1", Finds::files},
            {system_logs, "/var/log/*.old", Finds::files},
            {system_logs, "/var/log/*/*.gz", Finds::files},
            {system_logs, "/var/log/*/*.1", Finds::files},
            {system_logs, "/var/log/*/*.old", Finds::files},
            {system_logs, "/var/log/journal/*/*@*.journal", Finds::files},
            {system_logs, "/var/log/journal/*/*.journal~", Finds::files}},
           {},
           Holds::cache,
           every_file},
          // The previous desktop session's error log and Xorg's logs of
          // earlier sessions: nothing writes to them again.
          {"桌面会话旧日志",
           {{home, ".xsession-errors.old", Finds::files}, {data, "xorg/*.log.old", Finds::files}},
           {},
           Holds::cache,
           every_file},
          // The reports and dumps in the crash-report databases of programs
          // built on Chromium (browsers, Electron and CEF apps), found by
          // the database's layout (crash_reports.h). Its settings stay.
          {"程序崩溃报告",
           {{config, "", Finds::crash_reports},
            {cache, "", Finds::crash_reports},
            {home, ".var/app", Finds::crash_reports}},
           {},
           Holds::cache,
           every_file}}},
        {"系统更新补丁",
         {".deb", ".rpm"},
         {{"更新下载",
           {{fixed, "/var/cache/apt/archives"},
            {fixed, "/var/cache/lastore/archives"},
            {fixed, "/var/cache/dnf"}}}}},
        // Each browser also as its beta and development channels, and as the
        // Flatpak and Snap packages keep it, in their own cache folders.
        {"浏览器缓存",
         {},
         {{"Chrome缓存",
           std::vector<Folder>{{cache, "google-chrome"},
                               {cache, "google-chrome-beta"},
                               {cache, "google-chrome-unstable"},
                               {home, ".var/app/com.google.Chrome/cache/google-chrome"}} +
               chromium_settings_caches("google-chrome"),
           {chrome}},
          {"Edge缓存",
           std::vector<Folder>{{cache, "microsoft-edge"},
                               {cache, "microsoft-edge-beta"},
                               {cache, "microsoft-edge-dev"},
                               {home, ".var/app/com.microsoft.Edge/cache/microsoft-edge"}} +
               chromium_settings_caches("microsoft-edge"),
           {edge}},
          {"Chromium缓存",
           std::vector<Folder>{{cache, "chromium"},
                               {home, ".var/app/org.chromium.Chromium/cache/chromium"},
                               {home, "snap/chromium/common/.cache/chromium"}} +
               chromium_settings_caches("chromium"),
           {chromium}},
          {"Firefox缓存",
           {{cache, "mozilla"},
            {home, ".var/app/org.mozilla.firefox/cache/mozilla"},
            {home, "snap/firefox/common/.cache/mozilla"}},
           {firefox}},
          // The page, script and graphics caches of every program built on
          // Chromium (Electron and CEF apps), found by their format; the
          // program fetches or compiles them again.
          {"内置浏览器缓存",
           {{config, "", Finds::engine_caches},
            {cache, "", Finds::engine_caches},
            {home, ".var/app", Finds::engine_caches},
            // WeChat keeps its web views' profiles in its own folder.
            {home, ".xwechat", Finds::engine_caches}}}}},
        {"办公系统",
         {".tmp", ".bak", ".log", ".asd", ".cache", ".ari", ".wbk"},
         {{"WPS自动备份",
           {{data, "Kingsoft/office6/data/backup"}, {home, ".kingsoft/office6/data/backup"}},
           {wps}},
          {"LibreOffice备份", {{config, "libreoffice/4/user/backup"}}, {libreoffice}}}},
        {"多媒体软件",
         {},
         {{"缩略图缓存", {{cache, "thumbnails"}, {home, ".thumbnails"}}},
          {"网易云音乐", {{cache, "netease-cloud-music/CachedSongs"}}, {cloud_music}},
          {"VLC封面缓存", {{cache, "vlc/art"}}, {vlc}},
          {"Spotify", {{cache, "spotify/Data"}}, {spotify}}}},
        {"社交软件",
         {},
         {{"QQ缓存", {{config, "QQ/Cache"}, {config, "QQ/Code Cache"}, {config, "QQ/GPUCache"}}, {qq}},
          {"飞书缓存", {{cache, "LarkShell"}}, {feishu}},
          {"钉钉日志",
           {{config, "DingTalk/log"}, {home, ".var/app/com.alibabainc.DingTalk/config/DingTalk/log"}},
           {dingtalk}},
          // Of each account's folder only its caches: its chat history and
          // received files lie beside them.
          {"微信缓存",
           {{home, "Documents/xwechat_files/*/cache"},
            {home, "Documents/xwechat_files/*/temp"},
            {home, "xwechat_files/*/cache"},
            {home, "xwechat_files/*/temp"}},
           {wechat}},
          // Received pictures, videos and files: the user's files, warned.
          {"微信(接收文件/视频/图片)",
           {{home, "Documents/xwechat_files/*/msg/file"},
            {home, "Documents/xwechat_files/*/msg/video"},
            {home, "Documents/xwechat_files/*/msg/attach"},
            {home, "xwechat_files/*/msg/file"},
            {home, "xwechat_files/*/msg/video"},
            {home, "xwechat_files/*/msg/attach"}},
           {wechat},
           user_files},
          {"QQ(接收文件/视频/图片)",
           {{config, "QQ/nt_qq_*/nt_data/File"},
            {config, "QQ/nt_qq_*/nt_data/Video"},
            {config, "QQ/nt_qq_*/nt_data/Pic"}},
           {qq},
           user_files},
          // The chat programs' logs, which they write anew every day; the
          // accounts, logins and messages lie elsewhere.
          {"微信日志", {{home, ".xwechat/log"}}, {wechat}, Holds::cache, every_file},
          {"QQ日志", {{config, "QQ/log"}}, {qq}, Holds::cache, every_file},
          // Telegram's cache of pictures, videos and files seen in chats
          // (what its own "clear cache" empties): fetched again from its
          // servers when shown. The chats and the login are elsewhere in tdata.
          {"Telegram缓存",
           {{data, "TelegramDesktop/tdata/user_data/cache"},
            {data, "TelegramDesktop/tdata/user_data/media_cache"},
            {home, ".var/app/org.telegram.desktop/data/TelegramDesktop/tdata/user_data/cache"},
            {home, ".var/app/org.telegram.desktop/data/TelegramDesktop/tdata/user_data/media_cache"}},
           {telegram},
           Holds::cache,
           every_file},
          {"Slack日志",
           {{config, "Slack/logs"}, {home, ".var/app/com.slack.Slack/config/Slack/logs"}},
           {slack},
           Holds::cache,
           every_file}}},
        {"其它软件",
         {},
         {{"系统下载文件夹", {{downloads, ""}}, {}, user_files},
          {"百度网盘", {{home, "baidunetdiskdownload"}}, {baidu_netdisk}, user_files},
          // Packages the tools download again when a build needs them.
          {"开发工具缓存",
           {{cache, "pip"}, {home, ".npm/_cacache"}, {cache, "yarn"}, {home, ".gradle/caches"}}},
          // Compiled shaders, depot manifests, logs and crash dumps: Steam
          // makes or fetches them again. The games and their saves
          // (steamapps' content, userdata) are never named. Every library
          // has its own shader caches.
          {"Steam着色器与下载缓存",
           {{Base::steam_library, "steamapps/shadercache"},
            {Base::steam_install, "depotcache"},
            {Base::steam_install, "logs"},
            {Base::steam_install, "dumps"},
            {Base::steam_install, "appcache/httpcache"},
            // The library's artwork, the client's downloaded update packages
            // and the web views' caches (not their cookies or storage).
            {Base::steam_install, "appcache/librarycache"},
            {Base::steam_install, "package"},
            {Base::steam_install, "config/htmlcache/Cache"},
            {Base::steam_install, "config/htmlcache/Code Cache"},
            {Base::steam_install, "config/htmlcache/GPUCache"}},
           {steam},
           Holds::cache,
           every_file},
          // Download and build caches the tools fill again on the next
          // build: Go's build and module-download caches, cargo's downloaded
          // crates, uv's cache, NuGet's http cache, the JetBrains IDEs'
          // caches, indexes and logs (never their LocalHistory) and Gradle's
          // downloaded distributions. Maven's repository is not named.
          {"开发工具下载与构建缓存",
           {{cache, "go-build"},
            {home, "go/pkg/mod/cache/download"},
            {home, ".cargo/registry/cache"},
            {cache, "uv"},
            {home, ".local/share/NuGet/v3-cache"},
            {cache, "JetBrains/*/caches"},
            {cache, "JetBrains/*/index"},
            {cache, "JetBrains/*/log"},
            {home, ".gradle/wrapper/dists"},
            // cargo's copy of the crates' index, NuGet's packages folder
            // (`dotnet nuget locals global-packages --clear` empties it; the
            // next restore fetches them) and the installers JetBrains
            // Toolbox downloaded.
            {home, ".cargo/registry/index"},
            {home, ".nuget/packages"},
            {data, "JetBrains/Toolbox/download"}},
           {},
           Holds::cache,
           every_file},
          // Other programs' caches and leftovers they make again or no
          // longer need: Zoom's cache and logs, Java's download cache,
          // Evolution's and Thunderbird's caches of mail and pictures (the
          // mail itself stays on its server and in the profile), the temp
          // folder of the default Wine prefix and winetricks' downloads.
          {"其它程序缓存",
           {{cache, "zoom"},
            {home, "snap/zoom-client/common/.cache"},
            {home, ".zoom/logs"},
            {home, ".java/deployment/cache"},
            {cache, "evolution"},
            {cache, "thunderbird"},
            {home, ".wine/drive_c/windows/temp"},
            {cache, "winetricks"},
            {home, ".winetrickscache"}},
           {},
           Holds::cache,
           every_file},
          // VS Code's compiled copy of its own scripts (made again on its next
          // start), the packages of extensions it installed and its logs;
          // the settings, extensions and workspace state stay.
          {"VS Code缓存与日志",
           {{config, "Code/CachedData"},
            {config, "Code/CachedExtensionVSIXs"},
            {config, "Code/logs"},
            {config, "Code - Insiders/CachedData"},
            {config, "Code - Insiders/CachedExtensionVSIXs"},
            {config, "Code - Insiders/logs"},
            {config, "VSCodium/CachedData"},
            {config, "VSCodium/CachedExtensionVSIXs"},
            {config, "VSCodium/logs"},
            {home, ".var/app/com.visualstudio.code/config/Code/CachedData"},
            {home, ".var/app/com.visualstudio.code/config/Code/CachedExtensionVSIXs"},
            {home, ".var/app/com.visualstudio.code/config/Code/logs"}},
           {vscode},
           Holds::cache,
           every_file},
          // What the tools keep of what they downloaded and unpacked:
          // rustup's downloads and unfinished files, the crates' sources
          // cargo unpacked (it unpacks or fetches them again for the next
          // build), and conda's package archives (only the archives: the
          // unpacked packages are linked into the environments).
          {"开发工具安装包",
           {{home, ".rustup/downloads"},
            {home, ".rustup/tmp"},
            {home, ".cargo/registry/src"},
            {home, "miniconda3/pkgs/*.conda", Finds::files},
            {home, "miniconda3/pkgs/*.tar.bz2", Finds::files},
            {home, "anaconda3/pkgs/*.conda", Finds::files},
            {home, "anaconda3/pkgs/*.tar.bz2", Finds::files},
            {home, "miniforge3/pkgs/*.conda", Finds::files},
            {home, "miniforge3/pkgs/*.tar.bz2", Finds::files},
            {home, ".conda/pkgs/*.conda", Finds::files},
            {home, ".conda/pkgs/*.tar.bz2", Finds::files}},
           {},
           Holds::cache,
           every_file},
          // The cache folders hold what their programs make again (the XDG
          // base directories define them so): what the rows above leave of
          // the user's cache folder and of each Flatpak and Snap app's,
          // without what cache_rest_exceptions() keeps.
          {"其它程序缓存(~/.cache)",
           {{whole_cache, "", Finds::cache_rest},
            {home, ".var/app/*/cache", Finds::cache_rest},
            {home, "snap/*/*/.cache", Finds::cache_rest}},
           {},
           Holds::cache,
           every_file}}},
        {"回收站", {}, {{"回收站文件", {{data, "Trash/files"}, {data, "Trash/info"}}, {}, user_files}}},
    };
    return specs;
}

std::optional<std::string> absolute_value(const EnvLookup& env, const char* name) {
    std::optional<std::string> value = env(name);
    if (value && value->starts_with('/')) return value;
    return std::nullopt;
}

// The user's base folders, resolved once per catalogue.
struct Bases {
    std::optional<std::string> home, cache, whole_cache, config, data, downloads, user_temp;
    std::vector<std::string> steam_installs, steam_library_folders;

    explicit Bases(const EnvLookup& env) {
        home = env("HOME");
        if (home && home->empty()) home.reset();
        const auto xdg = [&](const char* variable, const char* below_home) {
            if (auto value = absolute_value(env, variable)) return value;
            if (!home) return std::optional<std::string>();
            return std::optional<std::string>(join_path(*home, below_home, PathStyle::posix));
        };
        cache = xdg("XDG_CACHE_HOME", ".cache");
        config = xdg("XDG_CONFIG_HOME", ".config");
        data = xdg("XDG_DATA_HOME", ".local/share");
        downloads = download_dir(config, home);
        user_temp = user_temp_dir(absolute_value(env, "TMPDIR"), config, home);
        whole_cache = whole_cache_dir(cache, config, data, home);
        // Steam's own package, and the Flatpak's (whose data folder is below
        // its folder in ~/.var/app, as the home or the XDG data folder).
        if (data) steam_installs.push_back(join_path(*data, "Steam", PathStyle::posix));
        if (home)
            for (const char* below : {".var/app/com.valvesoftware.Steam/.local/share/Steam",
                                      ".var/app/com.valvesoftware.Steam/data/Steam"})
                steam_installs.push_back(join_path(*home, below, PathStyle::posix));
        const auto in_home = [&](const std::string& folder) {
            if (std::find(steam_installs.begin(), steam_installs.end(), folder) != steam_installs.end())
                return true;
            if (!home || !holds_folder(*home, folder)) return false;
            return !folder_exists(folder) || os::real_folder_holds(*home, folder);
        };
        for (const std::string& install : steam_installs)
            for (std::string& library : steam_libraries(install, PathStyle::posix, in_home))
                if (std::find(steam_library_folders.begin(), steam_library_folders.end(), library) ==
                    steam_library_folders.end())
                    steam_library_folders.push_back(std::move(library));
    }

    // Each of the folder's paths: one per Steam install or library.
    std::vector<std::string> resolve_steam(const Folder& folder) const {
        std::vector<std::string> paths;
        for (const std::string& base :
             folder.base == Base::steam_install ? steam_installs : steam_library_folders)
            paths.push_back(join_path(base, folder.path, PathStyle::posix));
        return paths;
    }

    std::optional<std::string> resolve(const Folder& folder) const {
        const std::optional<std::string>* base = nullptr;
        switch (folder.base) {
            case Base::fixed:
            case Base::system_crash:
            case Base::system_logs:
                return folder.path;
            case Base::user_temp:
                return user_temp;
            case Base::downloads:
                return downloads;
            case Base::home:
                base = &home;
                break;
            case Base::cache:
                base = &cache;
                break;
            case Base::whole_cache:
                base = &whole_cache;
                break;
            case Base::config:
                base = &config;
                break;
            case Base::data:
                base = &data;
                break;
            case Base::steam_install:
            case Base::steam_library:
                return std::nullopt;  // resolve_steam
        }
        if (!*base) return std::nullopt;
        return join_path(**base, folder.path, PathStyle::posix);
    }
};

}  // namespace

std::vector<Category> linux_catalogue(const EnvLookup& env, bool administrator) {
    const Bases bases(env);
    return build_catalogue(
        category_specs(),
        [&](const Folder& folder) -> std::vector<std::string> {
            if (folder.base == Base::system_crash || folder.base == Base::system_logs) {
                if (!administrator) return {};
                return {folder.path};
            }
            if (folder.base == Base::steam_install || folder.base == Base::steam_library)
                return bases.resolve_steam(folder);
            return resolved_paths(bases.resolve(folder));
        },
        PathStyle::posix);
}

}  // namespace kestrune
