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

// In the order of category_looks().
const std::vector<CategorySpec<Base>>& category_specs() {
    using enum Base;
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
        {"浏览器缓存",
         {},
         {{"Chrome缓存", {{cache, "google-chrome"}}},
          {"Edge缓存", {{cache, "microsoft-edge"}}},
          {"Chromium缓存", {{cache, "chromium"}}},
          {"Firefox缓存", {{cache, "mozilla"}}}}},
        {"办公系统",
         {".tmp", ".bak", ".log", ".asd", ".cache", ".ari", ".wbk"},
         {{"WPS自动备份",
           {{data, "Kingsoft/office6/data/backup"}, {home, ".kingsoft/office6/data/backup"}}},
          {"LibreOffice备份", {{config, "libreoffice/4/user/backup"}}}}},
        {"多媒体软件",
         {},
         {{"缩略图缓存", {{cache, "thumbnails"}}},
          {"网易云音乐", {{cache, "netease-cloud-music/CachedSongs"}}},
          {"VLC封面缓存", {{cache, "vlc/art"}}},
          {"Spotify", {{cache, "spotify/Data"}}}}},
        {"社交软件",
         {},
         {{"QQ缓存", {{config, "QQ/Cache"}, {config, "QQ/Code Cache"}, {config, "QQ/GPUCache"}}},
          {"飞书缓存", {{cache, "LarkShell"}}},
          {"钉钉日志", {{config, "DingTalk/log"}}}}},
        {"其它软件",
         {},
         {{"系统下载文件夹", {{downloads, ""}}}, {"百度网盘", {{home, "baidunetdiskdownload"}}}}},
        {"回收站", {}, {{"回收站文件", {{data, "Trash/files"}, {data, "Trash/info"}}}}},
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
    std::optional<std::string> home, cache, config, data, downloads;
    std::string user_temp;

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
        user_temp = absolute_value(env, "TMPDIR").value_or("/tmp");
    }

    std::optional<std::string> resolve(const Folder& folder) const {
        const std::optional<std::string>* base = nullptr;
        switch (folder.base) {
            case Base::fixed: return std::string(folder.path);
            case Base::user_temp: return user_temp;
            case Base::downloads: return downloads;
            case Base::home: base = &home; break;
            case Base::cache: base = &cache; break;
            case Base::config: base = &config; break;
            case Base::data: base = &data; break;
        }
        if (!*base) return std::nullopt;
        return join_path(**base, folder.path, PathStyle::posix);
    }
};

}  // namespace

std::vector<Category> linux_catalogue(const EnvLookup& env) {
    const Bases bases(env);
    return build_catalogue(category_specs(),
                           [&](const Folder& folder) { return bases.resolve(folder); });
}

}  // namespace kestrune
