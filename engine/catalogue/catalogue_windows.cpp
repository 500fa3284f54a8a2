#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "catalogue_builder.h"
#include "folder_exists.h"
#include "os_root.h"
#include "path_join.h"
#include "steam_folder.h"
#include "steam_libraries.h"
#include "user_dirs.h"
#include "wechat_folder.h"

namespace kestrune {
namespace {

// `steam_install` is Steam's install folder, `steam_library` each of its libraries
// (the install folder first) on drive C:.
enum class Base { fixed, user_temp, local, roaming, profile, wechat_files, steam_install, steam_library };

using Folder = FolderSpec<Base>;

// The programs behind the folders, by the file names of their processes.
const Program chrome{"Chrome", {"chrome.exe"}};
const Program edge{"Edge", {"msedge.exe"}};
const Program browser_360{"360浏览器", {"360chrome.exe"}};
const Program qq_browser{"QQ浏览器", {"QQBrowser.exe"}};
const Program firefox{"Firefox", {"firefox.exe"}};
const Program safe_browser_360{"360安全浏览器", {"360se.exe"}};
const Program sogou_browser{"搜狗浏览器", {"SogouExplorer.exe"}};
const Program brave{"Brave", {"brave.exe"}};
const Program opera{"Opera", {"opera.exe"}};
const Program vivaldi{"Vivaldi", {"vivaldi.exe"}};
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
const Program steam{"Steam", {"steam.exe", "steamwebhelper.exe"}};
const Program telegram{"Telegram", {"Telegram.exe"}};
const Program qq_music{"QQ音乐", {"QQMusic.exe"}};
const Program wxwork{"企业微信", {"WXWork.exe"}};
const Program wemeet{"腾讯会议", {"wemeetapp.exe", "WeMeet.exe"}};
const Program epic{"Epic", {"EpicGamesLauncher.exe", "EpicWebHelper.exe"}};
const Program battle_net{"战网", {"Battle.net.exe", "Agent.exe"}};
const Program premiere{"Adobe", {"Adobe Premiere Pro.exe", "AfterFX.exe", "Adobe Media Encoder.exe"}};
const Program windows_setup{"Windows升级程序",
                            {"SetupHost.exe", "SetupPrep.exe", "Windows10UpgraderApp.exe"}};
const Program ea_app{"EA", {"EADesktop.exe", "EABackgroundService.exe"}};
const Program gog_galaxy{"GOG Galaxy",
                         {"GalaxyClient.exe", "GalaxyClient Helper.exe", "GalaxyCommunication.exe"}};
const Program riot_client{"Riot", {"RiotClientServices.exe", "RiotClientUx.exe", "RiotClientUxRender.exe"}};
const Program camera_raw{"Adobe", {"Photoshop.exe", "Lightroom.exe", "Adobe Bridge.exe"}};
const Program vscode{"VS Code", {"Code.exe", "Code - Insiders.exe"}};
const Program unreal{"Unreal Editor", {"UnrealEditor.exe", "UE4Editor.exe"}};
const Program unity{"Unity", {"Unity.exe"}};
const Program onedrive{"OneDrive", {"OneDrive.exe"}};
const Program remote_desktop{"远程桌面", {"mstsc.exe"}};
// Office's Click-to-Run client: it downloads and applies the updates, and
// exits when done (its service, OfficeClickToRun.exe, always runs).
const Program office_update{"Office更新程序", {"OfficeC2RClient.exe"}};
const Program spotify{"Spotify", {"Spotify.exe"}};
const Program conda{"conda", {"conda.exe", "mamba.exe"}};

std::vector<Folder> operator+(std::vector<Folder> a, const std::vector<Folder>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The caches of a browser built on Chromium, below its user-data folder:
// each profile's page, script and graphics caches, and the browser's shader
// caches. A profile's cookies, logins, history, bookmarks, local storage,
// databases and service workers lie beside them and are never named.
// `default_cache` is false where the table already lists Default\Cache.
std::vector<Folder> chromium_caches(Base base, const std::string& user_data, bool default_cache = true) {
    std::vector<Folder> folders;
    for (const char* profile : {"Default", "Profile *", "Guest Profile"})
        for (const char* cache : {"Cache", "Code Cache", "GPUCache"})
            if (default_cache || std::string_view(profile) != "Default" || std::string_view(cache) != "Cache")
                folders.push_back({base, user_data + "\\" + profile + "\\" + cache});
    for (const char* cache : {"ShaderCache", "GrShaderCache", "GraphiteDawnCache"})
        folders.push_back({base, user_data + "\\" + cache});
    return folders;
}

// Each subcategory's own suffix rule where it has one: every file counts.
const std::optional<std::vector<std::string>> every_file = std::vector<std::string>{};

// A row that takes, whatever their age, the files its card's suffix rule
// leaves of a folder inside another row of the card (Subcategory's
// rest_older_than_days): the two rows together take every file there, each
// file once.
constexpr int every_age = 0;

// The package archives conda downloaded into a package cache (`pkgs`) and
// has unpacked beside them; the unpacked folders, which environments link
// to, and the environments are never named.
std::vector<Folder> conda_archives(Base base, const std::string& pkgs) {
    return {{base, pkgs + "\\*.conda", Finds::files}, {base, pkgs + "\\*.tar.bz2", Finds::files}};
}

// In the order of category_looks(). In each category the first
// subcategories, and the first folders of each, are the catalogue the
// program started with; what was added since follows them.
const std::vector<CategorySpec<Base>>& category_specs() {
    using enum Base;
    constexpr Holds cache = Holds::cache;
    constexpr Holds user_files = Holds::user_files;
    constexpr Finds files = Finds::files;
    static const std::vector<CategorySpec<Base>> specs = {
        {"Windows临时文件",
         {".tmp", ".temp", ".log", ".bak", ".old"},
         {{"系统临时文件", {{fixed, "C:\\Windows\\Temp"}}},
          {"用户临时文件", {{user_temp, ""}}},
          // Reports already sent, or waiting to be, and their work files.
          {"Windows错误报告",
           {{fixed, "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportArchive"},
            {fixed, "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportQueue"},
            {fixed, "C:\\ProgramData\\Microsoft\\Windows\\WER\\Temp"},
            {local, "Microsoft\\Windows\\WER\\ReportArchive"},
            {local, "Microsoft\\Windows\\WER\\ReportQueue"}},
           {},
           cache,
           every_file},
          {"程序崩溃转储",
           {{local, "CrashDumps"},
            {fixed, "C:\\Windows\\Minidump"},
            {fixed, "C:\\Windows\\LiveKernelReports"},
            {fixed, "C:\\Windows\\MEMORY.DMP", files}},
           {},
           cache,
           every_file},
          // Explorer draws them again as it needs them.
          {"缩略图缓存",
           {{local, "Microsoft\\Windows\\Explorer\\thumbcache_*.db", files},
            {local, "Microsoft\\Windows\\Explorer\\iconcache_*.db", files}},
           {},
           cache,
           every_file},
          // The drivers compile the shaders again on a game's next start.
          {"显卡着色器缓存",
           {{local, "D3DSCache"},
            {local, "NVIDIA\\DXCache"},
            {local, "NVIDIA\\GLCache"},
            {local, "AMD\\DxCache"},
            {local, "AMD\\DxcCache"},
            {local, "AMD\\GLCache"},
            {local, "AMD\\VkCache"},
            {local, "Intel\\ShaderCache"},
            {profile, "AppData\\LocalLow\\Intel\\ShaderCache"},
            // Newer NVIDIA drivers keep theirs in LocalLow.
            {profile, "AppData\\LocalLow\\NVIDIA\\PerDriverVersion\\DXCache"},
            {profile, "AppData\\LocalLow\\NVIDIA\\PerDriverVersion\\GLCache"}},
           {},
           cache,
           every_file},
          // What the suffix rows leave of the temporary folders, untouched
          // for a week: the system's own disk cleanup takes these too.
          {"7天前的临时文件", {{fixed, "C:\\Windows\\Temp"}, {user_temp, ""}}, {}, cache, every_file, 7},
          // Servicing's persisted logs (CBS.log itself stays), DISM's log,
          // Windows Update's trace files and the upgrade's setup logs:
          // written again as the tools run, read by nothing else.
          {"Windows服务日志",
           {{fixed, "C:\\Windows\\Logs\\CBS\\CbsPersist_*", files},
            {fixed, "C:\\Windows\\Logs\\DISM"},
            {fixed, "C:\\Windows\\Logs\\WindowsUpdate"},
            {fixed, "C:\\Windows\\Logs\\MoSetup"}},
           {},
           cache,
           every_file},
          // The reports and dumps in the crash-report databases of programs
          // built on Chromium (browsers, Electron and CEF apps), found by
          // the database's layout (crash_reports.h): sent, or waiting to be,
          // and never read by the program as it runs. Its settings stay.
          {"程序崩溃报告",
           {{local, "", Finds::crash_reports},
            {roaming, "", Finds::crash_reports},
            {profile, "AppData\\LocalLow", Finds::crash_reports}},
           {},
           cache,
           every_file}}},
        {"Windows更新补丁",
         {},
         {{"更新下载", {{fixed, "C:\\Windows\\SoftwareDistribution\\Download"}}},
          // Update pieces kept to share with other PCs; downloaded again when needed.
          {"传递优化缓存",
           {{fixed,
             "C:\\Windows\\ServiceProfiles\\NetworkService\\AppData\\Local\\Microsoft\\Windows\\"
             "DeliveryOptimization\\Cache"}}},
          // What an upgrade to a new Windows version leaves at the top of C:
          // once it is done: setup's copy of the new version and its logs
          // ($GetCurrent), the downloaded installation image (ESD) and the
          // Update Assistant that ran it. The next upgrade downloads its own.
          // Folders any user could make there are taken only while the
          // system owns them (os_root_windows.cpp).
          {"Windows升级残留",
           {{fixed, "C:\\$GetCurrent"}, {fixed, "C:\\ESD\\Download"}, {fixed, "C:\\Windows10Upgrade"}},
           {windows_setup},
           cache,
           every_file}}},
        {"浏览器缓存",
         {},
         {{"Chrome缓存",
           std::vector<Folder>{{local, "Google\\Chrome\\User Data\\Default\\Cache"}} +
               chromium_caches(local, "Google\\Chrome\\User Data", false),
           {chrome}},
          {"Edge缓存",
           std::vector<Folder>{{local, "Microsoft\\Edge\\User Data\\Default\\Cache"}} +
               chromium_caches(local, "Microsoft\\Edge\\User Data", false),
           {edge}},
          {"360浏览器",
           std::vector<Folder>{{local, "360Chrome\\Chrome\\User Data\\Default\\Cache"}} +
               chromium_caches(local, "360Chrome\\Chrome\\User Data", false),
           {browser_360}},
          {"QQ浏览器",
           std::vector<Folder>{{local, "QQBrowser\\User Data\\Default\\Cache"}} +
               chromium_caches(local, "QQBrowser\\User Data", false) +
               chromium_caches(local, "Tencent\\QQBrowser\\User Data"),
           {qq_browser}},
          // The local half of each profile; its roaming half (APPDATA) holds
          // the cookies, logins and history and is never named.
          {"Firefox缓存",
           {{local, "Mozilla\\Firefox\\Profiles\\*\\cache2"},
            {local, "Mozilla\\Firefox\\Profiles\\*\\startupCache"},
            {local, "Mozilla\\Firefox\\Profiles\\*\\thumbnails"},
            {local, "Mozilla\\Firefox\\Profiles\\*\\jumpListCache"},
            {local, "Mozilla\\Firefox\\Profiles\\*\\shader-cache"}},
           {firefox}},
          {"360安全浏览器",
           chromium_caches(roaming, "360se6\\User Data") + chromium_caches(local, "360se6\\User Data"),
           {safe_browser_360}},
          {"搜狗浏览器",
           chromium_caches(roaming, "SogouExplorer\\Webkit") +
               chromium_caches(local, "SogouExplorer\\Webkit"),
           {sogou_browser}},
          {"Brave缓存", chromium_caches(local, "BraveSoftware\\Brave-Browser\\User Data"), {brave}},
          // Opera and Opera GX: the profile is the "Stable" folder itself in
          // older versions, its Default folder in newer ones.
          {"Opera缓存",
           std::vector<Folder>{{local, "Opera Software\\Opera*Stable\\Cache"},
                               {roaming, "Opera Software\\Opera*Stable\\Code Cache"},
                               {roaming, "Opera Software\\Opera*Stable\\GPUCache"}} +
               chromium_caches(local, "Opera Software\\Opera*Stable") +
               chromium_caches(roaming, "Opera Software\\Opera*Stable"),
           {opera}},
          {"Vivaldi缓存", chromium_caches(local, "Vivaldi\\User Data"), {vivaldi}},
          // The page, script and graphics caches of every program built on
          // Chromium (Electron and CEF apps, WebView2 hosts), found by their
          // format below the user's application-data folders; the program
          // fetches or compiles them again.
          {"内置浏览器缓存",
           {{local, "", Finds::engine_caches},
            {roaming, "", Finds::engine_caches},
            {profile, "AppData\\LocalLow", Finds::engine_caches}}}}},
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
          // Word's AutoRecover files (.asd) stay there after a crash, and
          // may be the only copy of a document not yet saved: warned.
          {"Word", {{profile, "AppData\\Roaming\\Microsoft\\Word"}}, {word}, user_files},
          {"Excel", {{profile, "AppData\\Roaming\\Microsoft\\Excel"}}, {excel}},
          {"PowerPoint", {{profile, "AppData\\Roaming\\Microsoft\\PowerPoint"}}, {powerpoint}},
          // The add-on and update packages WPS downloads; fetched again when needed.
          {"WPS更新包", {{roaming, "kingsoft\\wps\\addons\\pool"}}, {wps}, cache, every_file},
          // The updates Office (Click-to-Run) downloaded: it removes them
          // once applied, and downloads an update again when its files are
          // missing. The installed Office (root) lies beside them, never named.
          {"Office更新下载",
           {{fixed, "C:\\Program Files\\Microsoft Office\\Updates\\Download"},
            {fixed, "C:\\Program Files (x86)\\Microsoft Office\\Updates\\Download"}},
           {office_update},
           cache,
           every_file}}},
        {"多媒体软件",
         {".cache", ".tmp"},
         {{"爱奇艺", {{local, "iqiyi"}}, {iqiyi}},
          {"优酷", {{local, "Youku"}}, {youku}},
          {"腾讯视频", {{local, "TencentVideo"}}, {tencent_video}},
          {"暴风影音", {{local, "BaYinHe"}}, {baofeng}},
          {"iTunes", {{local, "Apple Computer\\iTunes"}}, {itunes}},
          {"网易云音乐", {{local, "Netease\\CloudMusic\\Cache"}}, {cloud_music}},
          {"酷狗音乐", {{local, "KuGou\\Cache"}}, {kugou}},
          // Songs played and kept to play again; downloads lie elsewhere
          // (QQMusicDownload) and are never named.
          {"QQ音乐缓存", {{roaming, "Tencent\\QQMusic\\QQMusicCache"}}, {qq_music}, cache, every_file},
          // The pages of the program's own web view; fetched again.
          {"网易云音乐网页缓存",
           {{local, "Netease\\CloudMusic\\webdata\\cache"}},
           {cloud_music},
           cache,
           every_file},
          // Conformed audio and peak files that Adobe's video and audio
          // programs make from the media they import, and make again. The
          // cache's own database (Media Cache) is not named.
          {"Adobe媒体缓存",
           {{roaming, "Adobe\\Common\\Media Cache Files"}, {roaming, "Adobe\\Common\\Peak Files"}},
           {premiere},
           cache,
           every_file},
          // Camera Raw's previews of the raw photos opened, made again when
          // a photo is opened; the photos and their settings (.xmp beside
          // them) lie elsewhere.
          {"Adobe Camera Raw缓存", {{local, "Adobe\\CameraRaw\\Cache"}}, {camera_raw}, cache, every_file},
          // The songs 网易云音乐 played, kept to play them again (.uc, with
          // their .idx and .info): it fetches them again. They lie in the
          // 网易云音乐 row's folder, which takes what the card's suffixes
          // name; this row takes the rest. Downloaded songs lie elsewhere.
          {"网易云音乐歌曲缓存",
           {{local, "Netease\\CloudMusic\\Cache\\Cache"}},
           {cloud_music},
           cache,
           every_file,
           every_age},
          // The songs Spotify streamed, kept to play them again (the
          // desktop program's and the Store app's); Spotify fetches them
          // again. Its settings and the user's data lie beside them.
          {"Spotify缓存",
           {{local, "Spotify\\Data"},
            {local, "Packages\\SpotifyAB.SpotifyMusic_zpdnekdrzrea0\\LocalCache\\Spotify\\Data"}},
           {spotify},
           cache,
           every_file},
          // Today's 酷狗音乐 keeps its data in Roaming KuGou8: the pictures
          // it showed (covers, artists) and its logs are fetched or written
          // again; its song keys and playlists (KGMusicV3.db, playlistV3.db),
          // settings and skins beside them are never named.
          {"酷狗音乐图片缓存与日志",
           {{roaming, "KuGou8\\ImagesCache"}, {roaming, "KuGou8\\log"}},
           {kugou},
           cache,
           every_file},
          // 腾讯视频's player cache, logs and downloaded update packages in
          // Roaming Tencent\QQLive; the episodes it keeps for watching
          // offline (Episode) and its settings are never named.
          {"腾讯视频缓存与日志",
           {{roaming, "Tencent\\QQLive\\CacheFile"},
            {roaming, "Tencent\\QQLive\\Log"},
            {roaming, "Tencent\\QQLive\\PackageUpdate"}},
           {tencent_video},
           cache,
           every_file}}},
        // Only the folders of received pictures, videos and files and of
        // caches are named, one by one: a chat account's message databases
        // (Msg, Msg3.0.db, nt_msg, db_storage) lie beside them and are never
        // listed.
        {"社交软件",
         {},
         {{"微信(含接收文件/视频/图片)",
           {{roaming, "Tencent\\WeChat"},
            {wechat_files, "WeChat Files\\*\\FileStorage\\Image"},
            {wechat_files, "WeChat Files\\*\\FileStorage\\Video"},
            {wechat_files, "WeChat Files\\*\\FileStorage\\File"},
            {wechat_files, "xwechat_files\\*\\msg\\attach"},
            {wechat_files, "xwechat_files\\*\\msg\\video"},
            {wechat_files, "xwechat_files\\*\\msg\\file"}},
           {wechat},
           user_files},
          {"QQ(含接收文件/视频/图片)",
           {{roaming, "Tencent\\QQ"},
            {profile, "Documents\\Tencent Files\\*\\Image"},
            {profile, "Documents\\Tencent Files\\*\\Video"},
            {profile, "Documents\\Tencent Files\\*\\Audio"},
            {profile, "Documents\\Tencent Files\\*\\FileRecv"},
            {profile, "Documents\\Tencent Files\\*\\nt_qq\\nt_data\\Pic"},
            {profile, "Documents\\Tencent Files\\*\\nt_qq\\nt_data\\Video"},
            {profile, "Documents\\Tencent Files\\*\\nt_qq\\nt_data\\File"}},
           {qq},
           user_files},
          {"TIM(含接收文件/视频/图片)", {{roaming, "Tencent\\TIM"}}, {tim}, user_files},
          // Feishu installs itself for the user into this folder: its
          // launcher and the program in `app` stay, everything beside them
          // goes.
          {"飞书缓存", {{local, "Feishu", Finds::cache_rest, {"*.exe", "app", "app-*"}}}, {feishu}},
          {"飞书数据", {{roaming, "Feishu"}}, {feishu}, user_files},
          {"钉钉缓存", {{local, "DingDing"}}, {dingtalk}},
          {"钉钉数据", {{roaming, "DingTalk"}}, {dingtalk}, user_files},
          // Pure caches, fetched again when a chat is opened: not the user's files.
          {"微信缓存",
           {{wechat_files, "WeChat Files\\*\\FileStorage\\Cache"},
            {wechat_files, "WeChat Files\\*\\FileStorage\\Sns"},
            {wechat_files, "WeChat Files\\*\\FileStorage\\Temp"},
            {wechat_files, "xwechat_files\\*\\cache"},
            {wechat_files, "xwechat_files\\*\\temp"}},
           {wechat}},
          // What 企业微信 keeps of each chat: pictures, videos and received
          // files, month by month. The user's files: warned.
          {"企业微信(含接收文件/图片)", {{profile, "Documents\\WXWork\\*\\Cache"}}, {wxwork}, user_files},
          // Logs written as the programs run; read by nothing but their makers' support.
          {"微信日志", {{roaming, "Tencent\\xwechat\\log"}}, {wechat}, cache, every_file},
          {"腾讯会议日志", {{roaming, "Tencent\\WeMeet\\Global\\Logs"}}, {wemeet}, cache, every_file},
          // QQ NT (9.x) writes its logs beside each account's pictures and
          // files, and its own logs and crash reports in APPDATA's QQ (not
          // the classic QQ's Tencent\QQ). The account's databases (nt_db)
          // are never named.
          {"QQ日志",
           {{profile, "Documents\\Tencent Files\\*\\nt_qq\\nt_data\\log"},
            {profile, "Documents\\Tencent Files\\*\\nt_qq\\nt_data\\log-cache"},
            {roaming, "QQ\\log"},
            {roaming, "QQ\\Crashpad"}},
           {qq},
           cache,
           every_file},
          // 企业微信's logs and the update packages it downloads; the chats
          // (Documents\WXWork) are elsewhere.
          {"企业微信日志与升级包",
           {{roaming, "Tencent\\WXWork\\Log"}, {roaming, "Tencent\\WXWork\\upgrade"}},
           {wxwork},
           cache,
           every_file},
          // WeChat 4's crash reports, sent or waiting to be.
          {"微信崩溃信息", {{roaming, "Tencent\\xwechat\\crashinfo"}}, {wechat}, cache, every_file},
          // The update packages 腾讯会议 downloads; the next update fetches its own.
          {"腾讯会议升级包",
           {{roaming, "Tencent\\WeMeet\\Global\\UpdatePackages"}},
           {wemeet},
           cache,
           every_file},
          // Today's 飞书 keeps its data in APPDATA's LarkShell (its chats in
          // sdk_storage, never named): of it only its logs and crash reports.
          {"飞书日志",
           {{roaming, "LarkShell\\logs"}, {roaming, "LarkShell\\crashpad"}},
           {feishu},
           cache,
           every_file},
          // Telegram's cache of pictures, videos and files seen in chats
          // (what its own "clear cache" empties): fetched again from its
          // servers when shown. The chats and the login are elsewhere in tdata.
          {"Telegram缓存",
           {{roaming, "Telegram Desktop\\tdata\\user_data\\cache"},
            {roaming, "Telegram Desktop\\tdata\\user_data\\media_cache"}},
           {telegram},
           cache,
           every_file}}},
        {"其它软件",
         {},
         {{"系统下载文件夹", {{profile, "Downloads"}}, {}, user_files},
          {"百度网盘", {{local, "Baidu\\BaiduNetdisk\\download"}}, {baidu_netdisk}, user_files},
          {"夸克网盘", {{local, "Quark\\QuarkCloudDrive\\download"}}, {quark}, user_files},
          {"软件升级", {{profile, "Tencent\\TencentDownload"}, {local, "Tencent\\QQDownload"}}},
          // Packages the tools download again when a build needs them.
          {"开发工具缓存",
           {{local, "npm-cache"},
            {local, "pip\\cache"},
            {local, "Yarn\\Cache"},
            {local, "NuGet\\v3-cache"},
            {profile, ".gradle\\caches"}}},
          {"Steam网页缓存", {{local, "Steam\\htmlcache"}}, {steam}},
          // The unpacked driver installers (C:\\NVIDIA, C:\\AMD) and the
          // downloaded ones: the installed driver lives in the system's
          // driver store, and a new installer is downloaded for an update.
          {"显卡驱动安装包",
           {{fixed, "C:\\NVIDIA"},
            {fixed, "C:\\AMD"},
            {fixed, "C:\\ProgramData\\NVIDIA Corporation\\Downloader"}},
           {},
           cache,
           every_file},
          // Compiled shaders, depot manifests, logs and crash dumps: Steam
          // makes or fetches them again. The games (steamapps' content) and
          // their saves (userdata) are never named.
          // Every library on drive C: has its own shader caches.
          {"Steam着色器与下载缓存",
           {{steam_library, "steamapps\\shadercache"},
            {steam_install, "depotcache"},
            {steam_install, "logs"},
            {steam_install, "dumps"},
            {steam_install, "appcache\\httpcache"},
            // The library's artwork and the client's downloaded update packages.
            {steam_install, "appcache\\librarycache"},
            {steam_install, "package"}},
           {steam},
           cache,
           every_file},
          // The launchers' web caches and logs; their games and settings lie
          // elsewhere. Epic's also keeps what it downloaded from the
          // marketplace for Unreal Engine (VaultCache), to add to a project
          // again; projects keep their own copy, and the launcher downloads
          // an asset again when it is added once more.
          {"Epic缓存",
           {{local, "EpicGamesLauncher\\Saved\\webcache*"},
            {local, "EpicGamesLauncher\\Saved\\Logs"},
            {fixed, "C:\\ProgramData\\Epic\\EpicGamesLauncher\\VaultCache"}},
           {epic},
           cache,
           every_file},
          {"战网缓存",
           {{local, "Battle.net\\Cache"}, {local, "Battle.net\\BrowserCaches"}, {local, "Battle.net\\Logs"}},
           {battle_net},
           cache,
           every_file},
          // The EA app's logs and its in-game overlay's cache.
          {"EA缓存",
           {{local, "Electronic Arts\\EA Desktop\\Logs"}, {local, "Electronic Arts\\EA Desktop\\IGOCache"}},
           {ea_app},
           cache,
           every_file},
          // GOG Galaxy's logs and the pages of its store; its database
          // (storage) and the games lie beside them.
          {"GOG Galaxy缓存",
           {{fixed, "C:\\ProgramData\\GOG.com\\Galaxy\\logs"},
            {fixed, "C:\\ProgramData\\GOG.com\\Galaxy\\webcache"}},
           {gog_galaxy},
           cache,
           every_file},
          // The Riot Client's logs; its settings (Data) and the games are elsewhere.
          {"Riot日志", {{local, "Riot Games\\Riot Client\\Logs"}}, {riot_client}, cache, every_file},
          // Download and build caches the tools fill again on the next
          // build: Go's build cache and its module cache (what `go clean
          // -modcache` empties: every module is fetched again as a build
          // needs it; its files are read-only, which the clean deletes all
          // the same), cargo's downloaded crates, uv's cache, NuGet's plugin
          // cache, the JetBrains IDEs'
          // caches, indexes and logs (never their LocalHistory, the only copy
          // of a file's past versions), the IDEs JetBrains Toolbox downloaded
          // to install (it installs them elsewhere) and Gradle's downloaded
          // distributions.
          // Maven's repository holds what was installed into it: not named.
          {"开发工具下载与构建缓存",
           {{local, "go-build"},
            {profile, "go\\pkg\\mod"},
            {profile, ".cargo\\registry\\cache"},
            {local, "uv\\cache"},
            {local, "NuGet\\plugins-cache"},
            {local, "JetBrains\\*\\caches"},
            {local, "JetBrains\\*\\index"},
            {local, "JetBrains\\*\\log"},
            {local, "JetBrains\\Toolbox\\download"},
            {profile, ".gradle\\wrapper\\dists"}},
           {},
           cache,
           every_file},
          // The installers Electron programs downloaded for their next
          // version, found by the updater's layout (pending_updates.h):
          // downloaded again when missing, removed by the updater once
          // installed.
          {"程序更新安装包", {{local, "", Finds::pending_updates}}, {}, cache, every_file},
          // VS Code's compiled scripts of its own versions (made again on
          // start), the extension packages it downloaded (kept to install
          // them again; downloaded when needed), its logs, and the C/C++
          // extension's precompiled headers for IntelliSense (made again
          // as files are opened). Its settings, local history and
          // workspace state (User) and its extensions (Profile .vscode) are
          // never named.
          {"VS Code缓存与日志",
           {{roaming, "Code\\CachedData"},
            {roaming, "Code\\CachedExtensionVSIXs"},
            {roaming, "Code\\logs"},
            {roaming, "Code - Insiders\\CachedData"},
            {roaming, "Code - Insiders\\CachedExtensionVSIXs"},
            {roaming, "Code - Insiders\\logs"},
            {local, "Microsoft\\vscode-cpptools\\ipch"}},
           {vscode},
           cache,
           every_file},
          // What build tools download and fetch again when a build needs
          // it: Electron's release archives, electron-builder's tools
          // (NSIS, signing), node-gyp's Node headers, pnpm's metadata
          // cache (never its store, which projects link to), rustup's
          // downloads and unfinished installs, cargo's unpacked crate
          // sources (unpacked again from the downloaded crates, or
          // downloaded) and the drivers Selenium downloads. Installed
          // browsers of test tools (ms-playwright) are not fetched again by
          // themselves and are not named.
          {"构建工具下载缓存",
           {{local, "electron\\Cache"},
            {local, "electron-builder\\Cache"},
            {local, "node-gyp\\Cache"},
            {local, "pnpm-cache"},
            {profile, ".rustup\\downloads"},
            {profile, ".rustup\\tmp"},
            {profile, ".cargo\\registry\\src"},
            {profile, ".cache\\selenium"},
            // cargo's copy of the crates' index, and Poetry's downloaded
            // packages and indexes (never its virtualenvs beside them).
            {profile, ".cargo\\registry\\index"},
            {local, "pypoetry\\Cache\\artifacts"},
            {local, "pypoetry\\Cache\\cache"}},
           {},
           cache,
           every_file},
          // The game engines' shared caches of derived data (compiled
          // shaders, cooked assets) and Unity's downloaded packages: made
          // or downloaded again when a project opens. Projects keep their
          // own files elsewhere.
          {"游戏引擎缓存",
           {{local, "UnrealEngine\\Common\\DerivedDataCache"}, {local, "Unity\\cache"}},
           {unreal, unity},
           cache,
           every_file},
          // The cache folder the tools that follow the XDG rules keep in the
          // profile (Hugging Face, PyTorch, pre-commit and the like): what
          // the other rows leave of it, but the logins and what is not made
          // again (cache_rest.h).
          {"其它程序缓存(.cache)", {{profile, ".cache", Finds::cache_rest}}, {}, cache, every_file},
          // Windows' and Microsoft's programs' caches and logs: the
          // system's web cache (its pages and pictures; Outlook's copies of
          // opened attachments, Content.Outlook, are never named), Remote
          // Desktop's picture cache, OneDrive's logs, and each Store app's
          // web cache and temporary files (TempState, which the system may
          // empty at any time). An app's LocalState, LocalCache and
          // Settings hold its data and are never named.
          {"Microsoft程序缓存与日志",
           {{local, "Microsoft\\Windows\\INetCache\\IE"},
            {local, "Microsoft\\Windows\\INetCache\\Low"},
            {local, "Microsoft\\Windows\\INetCache\\Content.IE5"},
            {local, "Microsoft\\Terminal Server Client\\Cache"},
            {local, "Microsoft\\OneDrive\\logs"},
            {local, "Microsoft\\OneDrive\\setup\\logs"},
            {local, "Packages\\*\\AC\\INetCache"},
            {local, "Packages\\*\\AC\\Temp"},
            {local, "Packages\\*\\TempState"}},
           {onedrive, remote_desktop},
           cache,
           every_file},
          // The archives conda downloaded, in each usual place of a
          // per-user install and in the user's own package cache (.conda):
          // what "conda clean --tarballs" removes. An install downloads an
          // archive again when it is missing.
          {"conda安装包缓存",
           conda_archives(profile, "anaconda3\\pkgs") + conda_archives(profile, "miniconda3\\pkgs") +
               conda_archives(profile, "miniforge3\\pkgs") + conda_archives(local, "anaconda3\\pkgs") +
               conda_archives(local, "miniconda3\\pkgs") + conda_archives(profile, ".conda\\pkgs"),
           {conda},
           cache,
           every_file},
          // The packages NuGet unpacked for every project's builds: what
          // "dotnet nuget locals global-packages --clear" empties. The next
          // restore (on the next build) fetches them again from their sources.
          {"NuGet全局包缓存", {{profile, ".nuget\\packages"}}, {}, cache, every_file}}},
        {"回收站", {}, {{"回收站文件", {{fixed, "C:\\$Recycle.Bin"}}, {}, user_files}}},
    };
    return specs;
}

// A folder on drive C:, as its path names it and, where it is there, as the
// file system has it: a library reached through a junction to another drive
// frees nothing on C:.
bool on_drive_c(const std::string& folder) {
    constexpr const char* drive = "C:\\";
    if (!holds_folder(drive, folder, PathStyle::windows)) return false;
    return !folder_exists(folder) || os::real_folder_holds(drive, folder);
}

// What the catalogue's bases stand for that is read once per catalogue, like
// the environment: the folder of WeChat's files (wechat_files_parent), and
// Steam's libraries on drive C: (steam_libraries), its install folder first
// when that is on C: too.
struct ReadOnce {
    std::optional<std::string> wechat_parent;
    std::optional<std::string> steam;
    std::vector<std::string> steam_libraries;
};

// The folder, or nullopt when its base value is not set (or set empty).
std::optional<std::string> resolve(const Folder& folder, const EnvLookup& env, const ReadOnce& read) {
    const char* variable = nullptr;
    switch (folder.base) {
        case Base::fixed:
            return folder.path;
        case Base::steam_install:
            if (!read.steam) return std::nullopt;
            return join_path(*read.steam, folder.path, PathStyle::windows);
        case Base::steam_library:
            return std::nullopt;  // see resolve_all
        case Base::wechat_files:
            if (!read.wechat_parent) return std::nullopt;
            return join_path(*read.wechat_parent, folder.path, PathStyle::windows);
        // Unset TEMP leaves "%TEMP%" as written, a folder of that name in
        // whatever folder the program runs in: no folder is taken from it,
        // nor from any TEMP that is not a full path.
        case Base::user_temp: {
            std::string temp = expand_env_refs("%TEMP%", env);
            if (!is_full_windows_path(temp)) return std::nullopt;
            return windows_user_temp_dir(std::move(temp), env("USERPROFILE"));
        }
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

// The folder's paths: one in each of Steam's libraries, or the one resolve gives.
std::vector<std::string> resolve_all(const Folder& folder, const EnvLookup& env, const ReadOnce& read) {
    if (folder.base != Base::steam_library) return resolved_paths(resolve(folder, env, read));
    std::vector<std::string> paths;
    for (const std::string& library : read.steam_libraries)
        paths.push_back(join_path(library, folder.path, PathStyle::windows));
    return paths;
}

}  // namespace

std::vector<Category> windows_catalogue(const EnvLookup& env,
                                        const std::optional<std::string>& steam_folder) {
    ReadOnce read;
    read.wechat_parent = wechat_files_parent(env, PathStyle::windows);
    const std::string install = steam_folder.value_or(std::string(default_steam_folder));
    read.steam_libraries = steam_libraries(install, PathStyle::windows, on_drive_c);
    if (on_drive_c(install)) read.steam = install;
    return build_catalogue(
        category_specs(), [&](const Folder& folder) { return resolve_all(folder, env, read); },
        PathStyle::windows);
}

}  // namespace kestrune
