#include <optional>
#include <string>

#include "catalogue.h"
#include "catalogue_builder.h"
#include "path_join.h"

namespace kestrune {
namespace {

enum class Base { fixed, user_temp, local, roaming, profile };

using Folder = FolderSpec<Base>;

// In the order of category_looks().
const std::vector<CategorySpec<Base>>& category_specs() {
    using enum Base;
    static const std::vector<CategorySpec<Base>> specs = {
        {"Windows临时文件",
         {".tmp", ".temp", ".log", ".bak", ".old"},
         {{"系统临时文件", {{fixed, "C:\\Windows\\Temp"}}},
          {"用户临时文件", {{user_temp, ""}}}}},
        {"Windows更新补丁", {}, {{"更新下载", {{fixed, "C:\\Windows\\SoftwareDistribution\\Download"}}}}},
        {"浏览器缓存",
         {},
         {{"Chrome缓存", {{local, "Google\\Chrome\\User Data\\Default\\Cache"}}},
          {"Edge缓存", {{local, "Microsoft\\Edge\\User Data\\Default\\Cache"}}},
          {"360浏览器", {{local, "360Chrome\\Chrome\\User Data\\Default\\Cache"}}},
          {"QQ浏览器", {{local, "QQBrowser\\User Data\\Default\\Cache"}}}}},
        {"办公系统",
         {".tmp", ".bak", ".log", ".asd", ".cache", ".ari", ".wbk"},
         {{"WPS文字(临时编辑/自动备份)", {{profile, "AppData\\Local\\Kingsoft\\wps\\wps"}}},
          {"WPS表格(临时编辑/自动备份)", {{profile, "AppData\\Local\\Kingsoft\\wps\\et"}}},
          {"WPS演示(临时编辑/自动备份)", {{profile, "AppData\\Local\\Kingsoft\\wps\\wpp"}}},
          {"WPS云文档本地缓存",
           {{profile, "AppData\\Local\\Kingsoft\\wps\\cloud"},
            {profile, "AppData\\Roaming\\Kingsoft\\wps\\cloud"}}},
          {"WPS运行时缓存",
           {{profile, "AppData\\Local\\Kingsoft\\wpscache"},
            {profile, "AppData\\Roaming\\Kingsoft\\wpscache"}}},
          {"Word", {{profile, "AppData\\Roaming\\Microsoft\\Word"}}},
          {"Excel", {{profile, "AppData\\Roaming\\Microsoft\\Excel"}}},
          {"PowerPoint", {{profile, "AppData\\Roaming\\Microsoft\\PowerPoint"}}}}},
        {"多媒体软件",
         {".cache", ".tmp"},
         {{"爱奇艺", {{local, "iqiyi"}}},
          {"优酷", {{local, "Youku"}}},
          {"腾讯视频", {{local, "TencentVideo"}}},
          {"暴风影音", {{local, "BaYinHe"}}},
          {"iTunes", {{local, "Apple Computer\\iTunes"}}},
          {"网易云音乐", {{local, "Netease\\CloudMusic\\Cache"}}},
          {"酷狗音乐", {{local, "KuGou\\Cache"}}}}},
        {"社交软件",
         {},
         {{"微信(含接收文件/视频/图片)", {{roaming, "Tencent\\WeChat"}}},
          {"QQ(含接收文件/视频/图片)", {{roaming, "Tencent\\QQ"}}},
          {"TIM(含接收文件/视频/图片)", {{roaming, "Tencent\\TIM"}}},
          {"飞书缓存", {{local, "Feishu"}}},
          {"飞书数据", {{roaming, "Feishu"}}},
          {"钉钉缓存", {{local, "DingDing"}}},
          {"钉钉数据", {{roaming, "DingTalk"}}}}},
        {"其它软件",
         {},
         {{"系统下载文件夹", {{profile, "Downloads"}}},
          {"百度网盘", {{local, "Baidu\\BaiduNetdisk\\download"}}},
          {"夸克网盘", {{local, "Quark\\QuarkCloudDrive\\download"}}},
          {"软件升级", {{profile, "Tencent\\TencentDownload"}, {local, "Tencent\\QQDownload"}}}}},
        {"回收站", {}, {{"回收站文件", {{fixed, "C:\\$Recycle.Bin"}}}}},
    };
    return specs;
}

// The folder, or nullopt when its base value is not set (or set empty).
std::optional<std::string> resolve(const Folder& folder, const EnvLookup& env) {
    const char* variable = nullptr;
    switch (folder.base) {
        case Base::fixed: return std::string(folder.path);
        // Unset TEMP leaves "%TEMP%" as written, a folder of that name in the
        // working folder.
        case Base::user_temp: return expand_env_refs("%TEMP%", env);
        case Base::local: variable = "LOCALAPPDATA"; break;
        case Base::roaming: variable = "APPDATA"; break;
        case Base::profile: variable = "USERPROFILE"; break;
    }
    const std::optional<std::string> base = env(variable);
    if (!base || base->empty()) return std::nullopt;
    return join_path(*base, folder.path, PathStyle::windows);
}

}  // namespace

std::vector<Category> windows_catalogue(const EnvLookup& env) {
    return build_catalogue(category_specs(),
                           [&](const Folder& folder) { return resolve(folder, env); });
}

}  // namespace kestrune
