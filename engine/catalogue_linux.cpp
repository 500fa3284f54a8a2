#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "catalogue.h"
#include "catalogue_builder.h"
#include "path_join.h"
#include "user_dirs.h"

namespace kestrune {
namespace {

enum class Base { fixed, user_temp, home, cache, config, data, downloads };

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

// In the order of category_looks().
const std::vector<CategorySpec<Base>>& category_specs() {
    using enum Base;
    constexpr Holds user_files = Holds::user_files;
    static const std::vector<CategorySpec<Base>> specs = {
        {"Linux临时文件",
         {".tmp", ".temp", ".log", ".bak", ".old"},
         {{"系统临时文件", {{fixed, "/var/tmp"}}}, {"用户临时文件", {{user_temp, ""}}}}},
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
           {{cache, "google-chrome"},
            {cache, "google-chrome-beta"},
            {cache, "google-chrome-unstable"},
            {home, ".var/app/com.google.Chrome/cache/google-chrome"}},
           {chrome}},
          {"Edge缓存",
           {{cache, "microsoft-edge"},
            {cache, "microsoft-edge-beta"},
            {cache, "microsoft-edge-dev"},
            {home, ".var/app/com.microsoft.Edge/cache/microsoft-edge"}},
           {edge}},
          {"Chromium缓存",
           {{cache, "chromium"},
            {home, ".var/app/org.chromium.Chromium/cache/chromium"},
            {home, "snap/chromium/common/.cache/chromium"}},
           {chromium}},
          {"Firefox缓存",
           {{cache, "mozilla"},
            {home, ".var/app/org.mozilla.firefox/cache/mozilla"},
            {home, "snap/firefox/common/.cache/mozilla"}},
           {firefox}}}},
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
          {"钉钉日志", {{config, "DingTalk/log"}}, {dingtalk}},
          // The folders come from each account's folder: see wechat_cache_folders.
          {"微信缓存", {}, {wechat}}}},
        {"其它软件",
         {},
         {{"系统下载文件夹", {{downloads, ""}}, {}, user_files},
          {"百度网盘", {{home, "baidunetdiskdownload"}}, {baidu_netdisk}, user_files}}},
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
    std::optional<std::string> home, cache, config, data, downloads, user_temp;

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
    }

    std::optional<std::string> resolve(const Folder& folder) const {
        const std::optional<std::string>* base = nullptr;
        switch (folder.base) {
            case Base::fixed:
                return std::string(folder.path);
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
            case Base::config:
                base = &config;
                break;
            case Base::data:
                base = &data;
                break;
        }
        if (!*base) return std::nullopt;
        return join_path(**base, folder.path, PathStyle::posix);
    }
};

// WeChat keeps one folder per account below xwechat_files, beside the chat
// history and the received files of that account: only its "cache" and
// "temp" folders are taken. The accounts are those present when the
// catalogue is built; a linked account folder is not followed.
std::vector<std::string> wechat_cache_folders(const std::string& home) {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    for (const char* root : {"Documents/xwechat_files", "xwechat_files"}) {
        const std::string root_path = join_path(home, root, PathStyle::posix);
        std::vector<std::string> accounts;
        std::error_code error;
        for (fs::directory_iterator it(root_path, error), end; !error && it != end; it.increment(error))
            if (it->symlink_status(error).type() == fs::file_type::directory) {
                const std::u8string name = it->path().filename().u8string();
                accounts.emplace_back(name.begin(), name.end());
            }
        std::sort(accounts.begin(), accounts.end());
        for (const std::string& account : accounts)
            for (const char* below : {"cache", "temp"})
                folders.push_back(
                    join_path(join_path(root_path, account, PathStyle::posix), below, PathStyle::posix));
    }
    return folders;
}

}  // namespace

std::vector<Category> linux_catalogue(const EnvLookup& env) {
    const Bases bases(env);
    std::vector<Category> catalogue =
        build_catalogue(category_specs(), [&](const Folder& folder) { return bases.resolve(folder); });
    if (bases.home)
        for (Category& category : catalogue)
            for (Subcategory& sub : category.subcategories)
                if (sub.name == "微信缓存") sub.paths = wechat_cache_folders(*bases.home);
    return catalogue;
}

}  // namespace kestrune
