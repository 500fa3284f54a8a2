"""The browsers and the chat and meeting programs of a Windows drive.
"""
import chromium
from drive import OLD

def chrome(d, j, L, PF, PF86, **_):
    p = "Chrome"
    ud = j(L, "Google", "Chrome", "User Data")
    chromium.browser(d, p, ud, simple=False, profiles=("Default", "Profile 1"),
                     sizes={"http": 900, "code": 260, "site": 600, "extensions": 80, "models": 180})
    d.files(p, "program", "Chrome", j(PF, "Google", "Chrome", "Application", "131.0.6778.86"), 20, 400,
            names="{h8}{ext}", exts=(".dll", ".pak", ".exe"))
    d.files(p, "junk", "updater downloads", j(PF86, "Google", "Update", "Download", "{guid}", "131.0.6778.86"), 2, 110,
            names="{h8}.exe", age=OLD)
    d.files(p, "junk", "updater component cache", j(L, "Google", "GoogleUpdater", "crx_cache"), 4, 160,
            names="{h16}.crx3", age=OLD)
    d.files(p, "junk", "updater logs", j(L, "Google", "GoogleUpdater"), 2, 8, names="updater{i}.log")


def edge(d, j, L, PF86, **_):
    p = "Edge"
    ud = j(L, "Microsoft", "Edge", "User Data")
    chromium.browser(d, p, ud, simple=False, sizes={"http": 350, "code": 120, "site": 150, "models": 120})
    d.files(p, "program", "Edge", j(PF86, "Microsoft", "Edge", "Application", "131.0.2903.70"), 20, 420,
            names="{h8}{ext}", exts=(".dll", ".pak", ".exe"))
    d.files(p, "junk", "Edge update downloads", j(PF86, "Microsoft", "EdgeUpdate", "Download", "{guid}", "131.0"), 2,
            160, names="MicrosoftEdge_X64_{n}.exe", age=OLD)
    d.files(p, "junk", "Edge update logs", j("C:\\ProgramData", "Microsoft", "EdgeUpdate", "Log"), 2, 6,
            names="MicrosoftEdgeUpdate{i}.log")


def firefox(d, j, L, R, **_):
    p = "Firefox"
    name = "k3x9w2ab.default-release"
    prof, cache = j(R, "Mozilla", "Firefox", "Profiles", name), j(L, "Mozilla", "Firefox", "Profiles", name)
    d.files(p, "junk", "HTTP cache", j(cache, "cache2", "entries"), 60, 420, names="{H8}{H8}{H8}{H8}{H8}")
    d.file(p, "junk", "HTTP cache", j(cache, "cache2", "index"), 1 << 20)
    d.files(p, "junk", "startup cache", j(cache, "startupCache"), 2, 12, names="scriptCache{i}.bin")
    d.files(p, "junk", "thumbnails", j(cache, "thumbnails"), 10, 3, names="{h16}.png")
    d.files(p, "junk", "jump list icons", j(cache, "jumpListCache"), 6, 0.2, names="{h8}.ico")
    for db in ("places.sqlite", "cookies.sqlite", "formhistory.sqlite", "favicons.sqlite", "permissions.sqlite",
               "content-prefs.sqlite", "webappsstore.sqlite"):
        d.file(p, "db", "profile database", j(prof, db), d.rng.randint(1, 40) << 20, head=chromium.SQLITE)
        d.file(p, "db", "profile database", j(prof, db + "-wal"), 1 << 20)
    d.files(p, "db", "site storage", j(prof, "storage", "default", "https+++www.bilibili.com", "idb"), 3, 40,
            names="{h8}.sqlite", head=chromium.SQLITE)
    d.files(p, "user", "settings", prof, 1, 0.1, names="prefs.js")
    d.files(p, "user", "saved logins", prof, 1, 0.1, names="logins.json")
    d.files(p, "user", "open tabs", j(prof, "sessionstore-backups"), 3, 6, names="recovery{i}.jsonlz4")
    d.files(p, "program", "extensions", j(prof, "extensions"), 4, 12, names="{h8}@addons.xpi")
    d.files(p, "junk", "crash reports", j(R, "Mozilla", "Firefox", "Crash Reports", "pending"), 3, 60,
            names="{h8}-{h8}.dmp", age=OLD)
    d.files(p, "junk", "update downloads", j(L, "Mozilla", "updates", "308046B0AF4A39CB", "updates", "0"), 1, 60,
            names="update.mar", age=OLD)


def browser_360(d, j, R, **_):
    p = "360安全浏览器"
    chromium.browser(d, p, j(R, "360se6", "User Data"), simple=False, sizes={"http": 300, "code": 80, "site": 60})
    d.files(p, "junk", "logs", j(R, "360se6", "User Data", "Log"), 4, 6, names="{h8}.log")


def qq_browser(d, j, L, **_):
    p = "QQ浏览器"
    chromium.browser(d, p, j(L, "Tencent", "QQBrowser", "User Data"), simple=False,
                     sizes={"http": 200, "code": 60, "site": 40})


def wechat3(d, j, DOC, R, **_):
    p = "微信3"
    acc = j(DOC, "WeChat Files", "wxid_7k2m9q4x8f1j22")
    fs = j(acc, "FileStorage")
    d.files(p, "junk", "cache", j(fs, "Cache", "2024-05"), 40, 900, names="{h16}.dat")
    d.files(p, "user", "received images", j(fs, "Image", "2024-05"), 60, 1300, names="{h16}{h16}.dat")
    d.files(p, "user", "chat images", j(fs, "MsgAttach", "{h16}{h16}", "Image", "2024-05"), 40, 700,
            names="{h16}{h16}.dat", subfolders=["."])
    d.files(p, "user", "chat thumbnails", j(fs, "MsgAttach", "{h16}{h16}", "Thumb", "2024-05"), 40, 60,
            names="{h16}_t.dat")
    d.files(p, "user", "received videos", j(fs, "Video", "2024-05"), 15, 2200, names="{h16}.mp4")
    d.files(p, "user", "received files", j(fs, "File", "2024-05"), 25, 1500, names="{n}{ext}",
            exts=(".docx", ".pdf", ".xlsx", ".zip", ".log", ".tmp", ".bak"))
    d.files(p, "user", "favourites", j(fs, "Fav"), 10, 120, names="{h16}.dat")
    d.files(p, "user", "stickers", j(fs, "CustomEmotion", "{H8}"), 20, 40, names="{H8}{H8}")
    d.files(p, "junk", "moments cache", j(fs, "Sns", "Cache", "2024-05"), 30, 800, names="{h16}")
    d.files(p, "junk", "temporary files", j(fs, "Temp"), 10, 120, names="{h16}.tmp")
    d.files(p, "junk", "avatars", j(fs, "General", "HeadImage"), 30, 30, names="{h16}.pic")
    d.files(p, "db", "message databases", j(acc, "Msg"), 4, 600, names="{ext}",
            exts=("MicroMsg.db", "ChatMsg.db", "Misc.db", "Emotion.db"))
    d.files(p, "db", "message databases", j(acc, "Msg", "Multi"), 3, 1800, names="MSG{i}.db")
    d.files(p, "db", "search index", j(acc, "Msg"), 2, 300, names="FTSMSG{i}.db")
    d.files(p, "user", "account settings", j(acc, "config"), 3, 0.2, names="{h8}.ini")
    d.files(p, "user", "settings", j(DOC, "WeChat Files", "All Users", "config"), 2, 0.1, names="{h8}.data")
    d.files(p, "user", "settings", j(R, "Tencent", "WeChat", "All Users", "config"), 2, 0.1, names="3ebffe94.ini")
    d.files(p, "junk", "logs", j(R, "Tencent", "WeChat", "log"), 30, 260, names="{h8}_2024{n}.xlog")
    d.files(p, "program", "mini-program runtime",
            j(R, "Tencent", "WeChat", "XPlugin", "Plugins", "RadiumWMPF", "11581"), 20, 380, names="{h8}{ext}",
            exts=(".dll", ".pak", ".exe"))
    d.files(p, "junk", "mini-program packages", j(R, "Tencent", "WeChat", "applet", "packages"), 25, 350,
            names="{h16}.wxapkg")
    chromium.electron_app(d, p, j(R, "Tencent", "WeChat", "radium", "web", "profiles", "multitab_{h8}"), False,
                          http_mib=300, code_mib=80)


def wechat4(d, j, DOC, R, **_):
    p = "微信4"
    acc = j(DOC, "xwechat_files", "wxid_7k2m9q4x8f1j22_5a1c")
    d.files(p, "user", "chat images", j(acc, "msg", "attach", "{h16}{h16}", "2024-05", "Img"), 40, 900,
            names="{h16}{h16}.dat")
    d.files(p, "user", "received files", j(acc, "msg", "file", "2024-05"), 20, 1100, names="{n}{ext}",
            exts=(".pdf", ".docx", ".zip", ".xlsx"))
    d.files(p, "user", "received videos", j(acc, "msg", "video", "2024-05"), 12, 1600, names="{h16}.mp4")
    d.files(p, "junk", "cache", j(acc, "cache", "2024-05"), 40, 1000, names="{h16}", subfolders=["Message", "Img"])
    d.files(p, "junk", "temporary files", j(acc, "temp"), 12, 150, names="{h16}")
    for store in ("message", "contact", "session", "favorite", "head_image", "emoticon", "sns"):
        d.file(p, "db", "message databases", j(acc, "db_storage", store, store + "_0.db"), d.rng.randint(5, 900) << 20,
               head=chromium.SQLITE)
        d.file(p, "db", "message databases", j(acc, "db_storage", store, store + "_0.db-wal"), 4 << 20)
    d.files(p, "user", "account settings", j(acc, "config"), 2, 0.1, names="{h8}.ini")
    d.files(p, "junk", "logs", j(R, "Tencent", "xwechat", "log"), 30, 300, names="{h8}_2024{n}.xlog")
    d.files(p, "junk", "mini-program packages", j(R, "Tencent", "xwechat", "radium", "Applet", "packages"), 20, 280,
            names="{h16}.wxapkg")
    d.files(p, "program", "mini-program runtime",
            j(R, "Tencent", "xwechat", "XPlugin", "plugins", "RadiumWMPF", "14199"), 20, 400, names="{h8}{ext}",
            exts=(".dll", ".pak", ".exe"))
    chromium.electron_app(d, p, j(R, "Tencent", "xwechat", "radium", "web", "profiles", "multitab_{h8}"), False,
                          http_mib=240, code_mib=60)
    d.files(p, "junk", "crash reports", j(R, "Tencent", "xwechat", "crashpad", "reports"), 3, 20, names="{h8}.dmp",
            age=OLD)


def qq(d, j, DOC, R, L, **_):
    p = "QQ NT"
    acc = j(DOC, "Tencent Files", "1846203957", "nt_qq")
    d.files(p, "user", "chat images", j(acc, "nt_data", "Pic", "2024-05", "Ori"), 50, 1100, names="{h16}{h16}.jpg")
    d.files(p, "user", "chat thumbnails", j(acc, "nt_data", "Pic", "2024-05", "Thumb"), 50, 80, names="{h16}_0.jpg")
    d.files(p, "user", "received videos", j(acc, "nt_data", "Video", "2024-05", "Ori"), 10, 1400, names="{h16}.mp4")
    d.files(p, "user", "received files", j(acc, "nt_data", "File"), 20, 900, names="{n}{ext}",
            exts=(".pdf", ".zip", ".docx", ".apk"))
    d.files(p, "user", "stickers", j(acc, "nt_data", "Emoji", "emoji-recv", "2024-05"), 30, 60, names="{h16}.gif")
    d.files(p, "junk", "logs", j(acc, "nt_data", "log"), 10, 40, names="{h8}.log")
    d.files(p, "junk", "temporary files", j(acc, "nt_temp"), 8, 60, names="{h16}")
    d.files(p, "db", "message databases", j(acc, "nt_db"), 6, 1200, names="{ext}",
            exts=("nt_msg.db", "profile_info.db", "group_info.db", "files_in_chat.db", "emoji.db", "recent_contact.db"))
    d.files(p, "user", "account settings", j(acc, "global", "nt_data"), 2, 0.2, names="{h8}.json")
    d.files(p, "user", "old QQ received files", j(DOC, "Tencent Files", "1846203957", "FileRecv"), 12, 700,
            names="{n}{ext}", exts=(".rar", ".docx", ".pdf"), age=(200, 900))
    d.file(p, "db", "old QQ messages", j(DOC, "Tencent Files", "1846203957", "Msg3.0.db"), 400 << 20)
    chromium.electron_app(d, p, j(R, "QQ"), False, http_mib=260, code_mib=90)
    d.files(p, "junk", "logs", j(R, "QQ", "logs"), 8, 50, names="qq_{n}.log")
    d.files(p, "junk", "crash reports", j(R, "QQ", "crash_files"), 3, 30, names="{h8}.dmp", age=OLD)
    d.files(p, "program", "QQ", j(L, "Programs", "QQ"), 1, 0.001, names="placeholder.txt")
    d.files(p, "program", "QQ", j("C:\\Program Files", "Tencent", "QQNT"), 20, 600, names="{h8}{ext}",
            exts=(".dll", ".node", ".exe", ".asar"))


def wxwork(d, j, DOC, R, **_):
    p = "企业微信"
    acc = j(DOC, "WXWork", "1688850123456789")
    d.files(p, "user", "received files", j(acc, "Cache", "File", "2024-05"), 20, 900, names="{n}{ext}",
            exts=(".pdf", ".docx", ".xlsx"))
    d.files(p, "user", "received images", j(acc, "Cache", "Image", "2024-05"), 40, 500, names="{h16}.jpg")
    d.files(p, "user", "received videos", j(acc, "Cache", "Video", "2024-05"), 6, 600, names="{h16}.mp4")
    d.files(p, "junk", "avatars", j(acc, "Avator"), 40, 30, names="{h16}")
    d.files(p, "junk", "sticker cache", j(acc, "Emotion"), 30, 40, names="{h16}")
    d.files(p, "db", "message databases", j(acc, "Data"), 5, 700, names="{h8}.db", head=chromium.SQLITE)
    d.files(p, "junk", "logs", j(R, "Tencent", "WXWork", "Log"), 20, 220, names="{h8}.xlog")
    d.files(p, "junk", "update downloads", j(R, "Tencent", "WXWork", "upgrade"), 2, 480, names="WeCom_{n}.exe",
            age=OLD)
    chromium.electron_app(d, p, j(R, "Tencent", "WXWork", "cef", "Cache"), False, http_mib=120, code_mib=30)


def dingtalk(d, j, R, DOC, **_):
    p = "钉钉"
    base = j(R, "DingTalk")
    acc = j(base, "392817465_v2")
    d.files(p, "junk", "image cache", j(acc, "ImageFiles"), 40, 600, names="{h16}")
    d.files(p, "junk", "resource cache", j(acc, "resource_cache"), 30, 300, names="{h16}")
    d.files(p, "db", "message databases", acc, 4, 500, names="{ext}",
            exts=("IM.db", "CONV.db", "ContactV2.db", "Mail.db"), head=chromium.SQLITE)
    d.files(p, "junk", "logs", j(base, "log"), 20, 200, names="{h8}.log")
    d.files(p, "junk", "crash dumps", j(base, "crash_dumps"), 2, 30, names="{h8}.dmp", age=OLD)
    chromium.electron_app(d, p, j(base, "cef_cache"), False, http_mib=300, code_mib=90)
    d.files(p, "junk", "update downloads", j(base, "Upgrade"), 1, 200, names="DingTalk_{n}.exe", age=OLD)
    d.files(p, "user", "received files", j(DOC, "DingTalk", "392817465"), 10, 500, names="{n}{ext}",
            exts=(".pdf", ".docx"))


def feishu(d, j, R, L, P, **_):
    p = "飞书"
    base = j(R, "LarkShell")
    store = d.name(j(base, "sdk_storage", "{h16}{h16}"), 0)
    d.files(p, "junk", "image and resource cache", j(store, "resources", "images"), 50, 700, names="{h16}")
    d.files(p, "db", "message databases", j(store, "db"), 4, 600, names="{h8}.db", head=chromium.SQLITE)
    d.files(p, "junk", "logs", j(base, "log"), 20, 260, names="{h8}.log")
    chromium.electron_app(d, p, base, False, http_mib=350, code_mib=120, site_mib=80)
    d.files(p, "program", "Feishu", j(L, "Feishu", "app", "7.20.5"), 20, 500, names="{h8}{ext}",
            exts=(".dll", ".exe", ".pak"))
    d.files(p, "junk", "update downloads", j(L, "Feishu", "update"), 1, 300, names="Feishu-win32_{n}.exe", age=OLD)
    d.files(p, "user", "downloads", j(P, "Downloads", "Feishu"), 6, 300, names="{n}{ext}", exts=(".pdf", ".docx"))


def wemeet(d, j, R, DOC, **_):
    p = "腾讯会议"
    base = j(R, "Tencent", "WeMeet")
    d.files(p, "junk", "logs", j(base, "Global", "Logs"), 30, 350, names="{h8}.log")
    d.files(p, "junk", "crash dumps", j(base, "Global", "Dump"), 3, 60, names="{h8}.dmp", age=OLD)
    d.files(p, "junk", "update downloads", j(base, "Global", "Upgrade"), 1, 220, names="TencentMeeting_{n}.exe",
            age=OLD)
    d.files(p, "program", "Tencent Meeting", j(base, "Applications", "3.29.11"), 20, 500, names="{h8}{ext}",
            exts=(".dll", ".exe"))
    d.files(p, "user", "recordings", j(DOC, "WeMeet", "2024-05-20 14.00.01 项目周会 123456789"), 2, 900,
            names="{i}.mp4")


def electron_chat(d, j, R, L, DOC, **_):
    p = "Discord"
    chromium.electron_app(d, p, j(R, "discord"), False, http_mib=700, code_mib=150, site_mib=60)
    d.files(p, "user", "settings", j(R, "discord"), 1, 0.01, names="settings.json")
    d.files(p, "program", "modules", j(R, "discord", "0.0.309", "modules"), 20, 300, names="{h8}.node",
            subfolders=["discord_{h8}"])
    d.files(p, "program", "Discord", j(L, "Discord", "app-1.0.9171"), 20, 300, names="{h8}{ext}",
            exts=(".dll", ".exe", ".pak"))
    d.files(p, "junk", "old update packages", j(L, "Discord", "packages"), 3, 300, names="Discord-1.0.{n}-full.nupkg",
            age=OLD)
    d.files(p, "junk", "installer log", j(L, "Discord"), 1, 1, names="SquirrelSetup.log")
    p = "Slack"
    chromium.electron_app(d, p, j(R, "Slack"), False, http_mib=300, code_mib=100, site_mib=200)
    d.files(p, "junk", "logs", j(R, "Slack", "logs"), 10, 60, names="{h8}.log")
    d.files(p, "program", "Slack", j(L, "slack", "app-4.41.105"), 20, 300, names="{h8}.dll")
    d.files(p, "junk", "old update packages", j(L, "slack", "packages"), 2, 250, names="slack-4.{n}-full.nupkg",
            age=OLD)
    p = "Teams"
    team = j(R, "Microsoft", "Teams")
    chromium.electron_app(d, p, team, False, http_mib=400, code_mib=80, site_mib=150)
    d.files(p, "junk", "logs", team, 1, 20, names="logs.txt")
    d.files(p, "junk", "temporary files", j(team, "tmp"), 10, 60, names="{h8}.tmp")
    d.files(p, "junk", "media logs", j(team, "media-stack"), 8, 40, names="{h8}.blog")
    d.files(p, "junk", "app cache", j(team, "Application Cache", "Cache"), 6, 80, names="f_{h8}")
    new = j(L, "Packages", "MSTeams_8wekyb3d8bbwe", "LocalCache", "Microsoft", "MSTeams")
    chromium.browser(d, "Teams (new)", j(new, "EBWebView"), simple=False,
                     sizes={"http": 350, "code": 90, "site": 250, "models": 0})
    d.files("Teams (new)", "junk", "logs", j(new, "Logs"), 15, 120, names="MSTeams_2024{n}.log")
    p = "Obsidian"
    chromium.electron_app(d, p, j(R, "obsidian"), False, http_mib=40, code_mib=30)
    d.files(p, "user", "notes", j(DOC, "Obsidian Vault"), 60, 30, names="{h8}.md")
