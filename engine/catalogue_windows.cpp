#include <optional>
#include <string>

#include "catalogue.h"
#include "catalogue_builder.h"
#include "user_dirs.h"
#include "path_join.h"

namespace kestrune {
namespace {

enum class Base { fixed, user_temp, local, roaming, profile };

using Folder = FolderSpec<Base>;

// The programs behind the folders, by the file names of their processes.
const Program chrome{"Chrome", {"chrome.exe"}};
const Program edge{"Edge", {"msedge.exe"}};
const Program browser_360{"360浏览器", {"360chrome.exe"}};
const Program qq_browser{"QQ浏览器", {"QQBrowser.exe"}};
const Program wps{"WPS", {"wps.exe", "et.exe", "wpp.exe", "wpscloudsvr.exe"}};
const Program word{"Word", {"WINWORD.EXE"}};
const Program excel{"Excel", {"EXCEL.EXE"}};
const Program powerpoint{"PowerPoint", {"POWERPNT.EXE"}};
const Program iqiyi{"爱奇艺", {"QyClient.exe", "QyPlayer.exe"}};
const Program youku{"优酷", {"YoukuDesktop.exe"}};
const Program tencent_video{"腾讯视频", {"QQLive.exe"}};
const Program baofeng{"暴风影音", {"StormPlayer.exe", "Storm.exe"}};
const Program itunes{"iTunes", {"iTunes.exe"}};
const Program cloud_music{"网易云音乐", {"cloudmusic.exe"}};
const Program kugou{"酷狗音乐", {"KuGou.exe"}};
const Program wechat{"微信", {"WeChat.exe", "Weixin.exe"}};
const Program qq{"QQ", {"QQ.exe"}};
const Program tim{"TIM", {"TIM.exe"}};
const Program feishu{"飞书", {"Feishu.exe", "Lark.exe"}};
const Program dingtalk{"钉钉", {"DingTalk.exe"}};
const Program baidu_netdisk{"百度网盘", {"BaiduNetdisk.exe"}};
const Program quark{"夸克网盘", {"QuarkCloudDrive.exe", "quark.exe"}};

// In the order of category_looks().
const std::vector<CategorySpec<Base>>& category_specs() {
    using enum Base;
    constexpr Holds user_files = Holds::user_files;
    static const std::vector<CategorySpec<Base>> specs = {
        {"Windows临时文件",
         {".tmp", ".temp", ".log", ".bak", ".old"},
         {{"系统临时文件", {{fixed, "C:\\Windows\\Temp"}}}, {"用户临时文件", {{user_temp, ""}}}}},
        {"Windows更新补丁", {}, {{"更新下载", {{fixed, "C:\\Windows\\SoftwareDistribution\\Download"}}}}},
        {"浏览器缓存",
         {},
         {{"Chrome缓存", {{local, "Google\\Chrome\\User Data\\Default\\Cache"}}, {chrome}},
          {"Edge缓存", {{local, "Microsoft\\Edge\\User Data\\Default\\Cache"}}, {edge}},
          {"360浏览器", {{local, "360Chrome\\Chrome\\User Data\\Default\\Cache"}}, {browser_360}},
          {"QQ浏览器", {{local, "QQBrowser\\User Data\\Default\\Cache"}}, {qq_browser}}}},
        {"办公系统",
         {".tmp", ".bak", ".log", ".asd", ".cache", ".ari", ".wbk"},
         {{"WPS文字(临时编辑/自动备份)", {{profile, "AppData\\Local\\Kingsoft\\wps\\wps"}}, {wps}},
          {"WPS表格(临时编辑/自动备份)", {{profile, "AppData\\Local\\Kingsoft\\wps\\et"}}, {wps}},
          {"WPS演示(临时编辑/自动备份)", {{profile, "AppData\\Local\\Kingsoft\\wps\\wpp"}}, {wps}},
          {"WPS云文档本地缓存",
           {{profile, "AppData\\Local\\Kingsoft\\wps\\cloud"},
            {profile, "AppData\\Roaming\\Kingsoft\\wps\\cloud"}},
           {wps}},
          {"WPS运行时缓存",
           {{profile, "AppData\\Local\\Kingsoft\\wpscache"},
            {profile, "AppData\\Roaming\\Kingsoft\\wpscache"}},
           {wps}},
          {"Word", {{profile, "AppData\\Roaming\\Microsoft\\Word"}}, {word}},
          {"Excel", {{profile, "AppData\\Roaming\\Microsoft\\Excel"}}, {excel}},
          {"PowerPoint", {{profile, "AppData\\Roaming\\Microsoft\\PowerPoint"}}, {powerpoint}}}},
        {"多媒体软件",
         {".cache", ".tmp"},
         {{"爱奇艺", {{local, "iqiyi"}}, {iqiyi}},
          {"优酷", {{local, "Youku"}}, {youku}},
          {"腾讯视频", {{local, "TencentVideo"}}, {tencent_video}},
          {"暴风影音", {{local, "BaYinHe"}}, {baofeng}},
          {"iTunes", {{local, "Apple Computer\\iTunes"}}, {itunes}},
          {"网易云音乐", {{local, "Netease\\CloudMusic\\Cache"}}, {cloud_music}},
          {"酷狗音乐", {{local, "KuGou\\Cache"}}, {kugou}}}},
        {"社交软件",
         {},
         {{"微信(含接收文件/视频/图片)", {{roaming, "Tencent\\WeChat"}}, {wechat}, user_files},
          {"QQ(含接收文件/视频/图片)", {{roaming, "Tencent\\QQ"}}, {qq}, user_files},
          {"TIM(含接收文件/视频/图片)", {{roaming, "Tencent\\TIM"}}, {tim}, user_files},
          {"飞书缓存", {{local, "Feishu"}}, {feishu}},
          {"飞书数据", {{roaming, "Feishu"}}, {feishu}, user_files},
          {"钉钉缓存", {{local, "DingDing"}}, {dingtalk}},
          {"钉钉数据", {{roaming, "DingTalk"}}, {dingtalk}, user_files}}},
        {"其它软件",
         {},
         {{"系统下载文件夹", {{profile, "Downloads"}}, {}, user_files},
          {"百度网盘", {{local, "Baidu\\BaiduNetdisk\\download"}}, {baidu_netdisk}, user_files},
          {"夸克网盘", {{local, "Quark\\QuarkCloudDrive\\download"}}, {quark}, user_files},
          {"软件升级", {{profile, "Tencent\\TencentDownload"}, {local, "Tencent\\QQDownload"}}}}},
        {"回收站", {}, {{"回收站文件", {{fixed, "C:\\$Recycle.Bin"}}, {}, user_files}}},
    };
    return specs;
}

// The folder, or nullopt when its base value is not set (or set empty).
std::optional<std::string> resolve(const Folder& folder, const EnvLookup& env) {
    const char* variable = nullptr;
    switch (folder.base) {
        case Base::fixed:
            return std::string(folder.path);
        // Unset TEMP leaves "%TEMP%" as written, a folder of that name in the
        // working folder.
        case Base::user_temp:
            return windows_user_temp_dir(expand_env_refs("%TEMP%", env), env("USERPROFILE"));
        case Base::local:
            variable = "LOCALAPPDATA";
            break;
        case Base::roaming:
            variable = "APPDATA";
            break;
        case Base::profile:
            variable = "USERPROFILE";
            break;
    }
    const std::optional<std::string> base = env(variable);
    if (!base || base->empty()) return std::nullopt;
    return join_path(*base, folder.path, PathStyle::windows);
}

}  // namespace

std::vector<Category> windows_catalogue(const EnvLookup& env) {
    return build_catalogue(category_specs(), [&](const Folder& folder) { return resolve(folder, env); });
}

}  // namespace kestrune
