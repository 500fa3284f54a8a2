"""A Windows 11 system drive as a Chinese user's PC has it after a year or
two: the profile of one user with about forty programs, Windows' own
folders, a second drive with a game library.

Sizes are the real ones, in MiB (written at 1/1024, see drive.py).
"""
import struct

import chromium

OLD = (30, 400)
NEW = (0.1, 3)


def lay_out(d, profile):
    j = d.join
    P = profile
    L, R, LL = j(P, "AppData", "Local"), j(P, "AppData", "Roaming"), j(P, "AppData", "LocalLow")
    DOC = j(P, "Documents")
    places = dict(P=P, L=L, R=R, LL=LL, DOC=DOC, PD="C:\\ProgramData", PF="C:\\Program Files",
                  PF86="C:\\Program Files (x86)", W="C:\\Windows")
    for part in PARTS:
        part(d, j, **places)


def windows_system(d, j, W, PD, L, P, **_):
    p = "Windows"
    d.files(p, "junk", "system temp (old)", j(W, "Temp"), 30, 220, names="{h8}{ext}", exts=(".tmp", ".log", "", ".dat"),
            age=OLD)
    d.files(p, "junk", "system temp (installer logs)", j(W, "Temp"), 8, 6, names="MSI{n}.LOG", age=OLD)
    d.files(p, "junk", "system temp (new)", j(W, "Temp"), 6, 15, names="{h8}.tmp", age=NEW)
    d.files(p, "junk", "system temp (unpacked setups)", j(W, "Temp", "{guid}"), 8, 180,
            names="{h8}{ext}", exts=(".cab", ".msi", ".dll", ".exe"), age=OLD)
    d.files(p, "junk", "system temp (Win11 SystemTemp)", j(W, "SystemTemp"), 6, 40, names="{h8}{ext}",
            exts=(".tmp", ".log", ""), age=OLD)
    d.files(p, "junk", "update downloads", j(W, "SoftwareDistribution", "Download"), 30, 1800,
            names="{h16}{h16}{ext}", exts=(".cab", ".psf", ".esd", ".msu"), subfolders=["{h16}{h16}"], age=OLD)
    d.file(p, "db", "update database", j(W, "SoftwareDistribution", "DataStore", "DataStore.edb"), 300 << 20)
    d.files(p, "db", "update database journal", j(W, "SoftwareDistribution", "DataStore", "Logs"), 4, 4,
            names="edb{n}.log")
    d.files(p, "junk", "delivery optimization cache",
            j(W, "ServiceProfiles", "NetworkService", "AppData", "Local", "Microsoft", "Windows",
              "DeliveryOptimization", "Cache"), 20, 1200, names="content", subfolders=["{h16}{h16}"], age=OLD)
    d.files(p, "junk", "delivery optimization logs",
            j(W, "ServiceProfiles", "NetworkService", "AppData", "Local", "Microsoft", "Windows",
              "DeliveryOptimization", "Logs"), 10, 40, names="dosvc.{n}.etl")
    d.file(p, "junk", "servicing log", j(W, "Logs", "CBS", "CBS.log"), 40 << 20)
    d.files(p, "junk", "servicing logs (old)", j(W, "Logs", "CBS"), 6, 300, names="CbsPersist_2024{n}.cab", age=OLD)
    d.files(p, "junk", "DISM log", j(W, "Logs", "DISM"), 2, 30, names="dism{i}.log")
    d.files(p, "junk", "Windows Update traces", j(W, "Logs", "WindowsUpdate"), 12, 25,
            names="WindowsUpdate.2024{n}.etl")
    d.files(p, "junk", "setup logs", j(W, "Logs", "MoSetup"), 3, 8, names="{h8}.log", age=OLD)
    d.files(p, "junk", "medic and SIH logs", j(W, "Logs", "waasmedic"), 6, 12, names="waasmedic.{n}.etl")
    d.files(p, "junk", "network setup logs", j(W, "Logs", "NetSetup"), 3, 2, names="{h8}.etl")
    d.files(p, "junk", "Windows setup logs", j(W, "Panther"), 5, 35, names="{h8}{ext}", exts=(".log", ".etl"),
            age=OLD)
    d.files(p, "junk", "kernel minidumps", j(W, "Minidump"), 4, 3, names="0{n}-01.dmp", age=OLD)
    d.file(p, "junk", "full memory dump", j(W, "MEMORY.DMP"), 900 << 20, age_days=90)
    d.files(p, "junk", "live kernel reports", j(W, "LiveKernelReports", "WATCHDOG"), 2, 260,
            names="WATCHDOG-2024{n}.dmp", age=OLD)
    for queue in ("ReportArchive", "ReportQueue"):
        d.files(p, "junk", "error reports", j(PD, "Microsoft", "Windows", "WER", queue), 12, 90,
                names="Report.wer", subfolders=["AppCrash_{h8}_{h16}"], age=OLD)
        d.files(p, "junk", "error reports (heap dumps)", j(PD, "Microsoft", "Windows", "WER", queue), 3, 120,
                names="memory.hdmp", subfolders=["AppCrash_{h8}_{h16}"], age=OLD)
    d.files(p, "junk", "error reports (user)", j(L, "Microsoft", "Windows", "WER", "ReportArchive"), 5, 12,
            names="Report.wer", subfolders=["AppHang_{h8}_{h16}"], age=OLD)
    d.files(p, "junk", "program crash dumps", j(L, "CrashDumps"), 6, 350, names="{h8}.exe.{n}.dmp", age=OLD)
    exp = j(L, "Microsoft", "Windows", "Explorer")
    for size in ("16", "32", "96", "256", "768", "1280", "1920", "2560", "idx", "sr", "wide", "exif"):
        d.file(p, "junk", "thumbnail cache", j(exp, "thumbcache_%s.db" % size), d.rng.randint(1, 120) << 20)
        d.file(p, "junk", "icon cache", j(exp, "iconcache_%s.db" % size), d.rng.randint(1, 4) << 20)
    d.files(p, "junk", "Direct3D shader cache", j(L, "D3DSCache"), 24, 260, names="{h16}{ext}", exts=(".idx", ".val"),
            subfolders=["{h16}{h8}"])
    d.files(p, "junk", "web cache (INetCache)", j(L, "Microsoft", "Windows", "INetCache", "IE"), 30, 180,
            names="{h8}[1]{ext}", exts=(".htm", ".js", ".png", ".css"), subfolders=["{H8}"])
    d.file(p, "db", "web cache database", j(L, "Microsoft", "Windows", "WebCache", "WebCacheV01.dat"), 60 << 20)
    d.files(p, "db", "web cache database journal", j(L, "Microsoft", "Windows", "WebCache"), 3, 3,
            names="V01{n}.log")
    d.file(p, "db", "notification database", j(L, "Microsoft", "Windows", "Notifications", "wpndatabase.db"), 8 << 20,
           head=chromium.SQLITE)
    d.file(p, "db", "notification database", j(L, "Microsoft", "Windows", "Notifications", "wpndatabase.db-wal"),
           4 << 20)
    d.file(p, "db", "activity history", j(L, "ConnectedDevicesPlatform", "L.user", "ActivitiesCache.db"), 30 << 20,
           head=chromium.SQLITE)
    d.files(p, "user", "cookies", j(L, "Microsoft", "Windows", "INetCookies"), 6, 1, names="{h8}.cookie")
    d.files(p, "user", "recent items", j(P, "AppData", "Roaming", "Microsoft", "Windows", "Recent"), 20, 0.1,
            names="{h8}.lnk")
    d.files(p, "junk", ".NET usage logs", j(L, "Microsoft", "CLR_v4.0", "UsageLogs"), 10, 0.1, names="{h8}.exe.log")
    d.files(p, "junk", "font cache", j(W, "ServiceProfiles", "LocalService", "AppData", "Local", "FontCache"), 4, 60,
            names="~FontCache-{i}.dat")
    d.files(p, "program", "installer cache (needed to repair and remove)", j(W, "Installer"), 12, 900,
            names="{h8}.msi", age=OLD)
    d.files(p, "program", "installed packages' setups (needed to repair and remove)", j(PD, "Package Cache"), 12, 350,
            names="{h8}.exe", subfolders=["{guid}"], age=OLD)
    d.files(p, "program", "driver store", j(W, "System32", "DriverStore", "FileRepository"), 20, 2400,
            names="{h8}{ext}", exts=(".sys", ".dll", ".inf", ".cat"), subfolders=["oem{i2}.inf_amd64_{h16}"])
    d.files(p, "program", "event logs", j(W, "System32", "winevt", "Logs"), 12, 120, names="{h8}.evtx")
    d.files(p, "program", "prefetch", j(W, "Prefetch"), 40, 25, names="{H8}.EXE-{H8}.pf")
    for name, mib in (("pagefile.sys", 12288), ("hiberfil.sys", 6400), ("swapfile.sys", 256)):
        d.file(p, "program", "system paging files", "C:\\" + name, mib << 20)


def recycle_bin(d, j, **_):
    p = "回收站"
    sid = "C:\\$Recycle.Bin\\S-1-5-21-2460851294-1183412437-3390478820-1001"
    for i in range(15):
        h = "%06X" % d.rng.getrandbits(24)
        ext = d.rng.choice((".docx", ".zip", ".jpg", ".mp4", ".exe", ".pdf", ""))
        size = d.rng.randint(1, 300) << 20
        if ext:
            d.file(p, "junk", "deleted files", j(sid, "$R" + h + ext), size, age_days=d.rng.uniform(1, 200))
        else:
            size = d.rng.randint(20, 120) << 20
            d.files(p, "junk", "deleted folder", j(sid, "$R" + h), 8, size >> 20, names="{h8}.png")
        # The record of what it was: version 2, its size, when, its old path.
        original = "C:\\Users\\me\\Desktop\\%d%s\0" % (i, ext)
        record = struct.pack("<qqqI", 2, size, 133500000000000000 + i, len(original)) + original.encode("utf-16-le")
        d.file(p, "junk", "deleted files (records)", j(sid, "$I" + h + ext), len(record), head=record)


def user_folders(d, j, P, DOC, **_):
    p = "用户文件"
    d.files(p, "user", "documents", DOC, 40, 600, names="{h8}{ext}", exts=(".docx", ".xlsx", ".pptx", ".pdf", ".txt"),
            age=(1, 700))
    d.files(p, "user", "documents (work)", j(DOC, "工作资料", "2024"), 30, 450, names="报告_{n}{ext}",
            exts=(".docx", ".xlsx", ".pdf", ".log", ".bak", ".tmp"), age=(1, 300))
    d.files(p, "user", "desktop", j(P, "Desktop"), 15, 300, names="{h8}{ext}", exts=(".docx", ".lnk", ".zip", ".png"))
    d.files(p, "user", "pictures", j(P, "Pictures", "2024"), 60, 2600, names="IMG_{n}.jpg", age=(1, 700))
    d.files(p, "user", "screenshots", j(P, "Pictures", "Screenshots"), 20, 40, names="屏幕截图 {n}.png")
    d.files(p, "user", "videos", j(P, "Videos"), 6, 4200, names="{n}.mp4", age=(1, 700))
    d.files(p, "user", "downloads", j(P, "Downloads"), 35, 3800, names="{h8}{ext}",
            exts=(".exe", ".zip", ".pdf", ".msi", ".rar", ".docx", ".tmp", ".crdownload"), age=(1, 500))
    d.files(p, "user", "saved games", j(P, "Saved Games", "Hades"), 4, 20, names="Profile{i}.sav")
    d.files(p, "user", "game settings and saves", j(DOC, "My Games", "Terraria"), 6, 30, names="{h8}.plr")
    d.files(p, "user", "OneDrive files", j(P, "OneDrive", "文档"), 25, 900, names="{h8}{ext}",
            exts=(".docx", ".xlsx", ".jpg"))
    d.files(p, "user", "project sources", j(P, "source", "repos", "webshop", "src"), 40, 12, names="{h8}.cs")
    d.files(p, "user", "project build output", j(P, "source", "repos", "webshop", "bin", "Debug"), 20, 120,
            names="{h8}{ext}", exts=(".dll", ".pdb", ".exe"))
    d.files(p, "user", "project build output", j(P, "source", "repos", "webshop", "obj"), 12, 60, names="{h8}.cache")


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


def wps(d, j, L, R, DOC, **_):
    p = "WPS"
    d.files(p, "program", "WPS Office", j(L, "Kingsoft", "WPS Office", "12.1.0.18608"), 30, 1400, names="{h8}{ext}",
            exts=(".dll", ".exe", ".kui"))
    d.files(p, "user", "automatic backups", j(R, "kingsoft", "office6", "backup"), 12, 120, names="{n}{ext}",
            exts=(".docx", ".xlsx"))
    d.files(p, "junk", "update packages", j(R, "kingsoft", "wps", "addons", "pool", "win-i386"), 8, 600,
            names="{h8}.7z", age=OLD)
    d.files(p, "junk", "update downloads", j(L, "Kingsoft", "WPS Office", "12.1.0.18608", "office6", "update"), 2, 250,
            names="{h8}.exe", age=OLD)
    d.files(p, "junk", "templates and online resource cache", j(R, "kingsoft", "office6", "templates", "download"),
            20, 150, names="{h8}")
    d.files(p, "junk", "logs", j(L, "Kingsoft", "WPS Office", "log"), 12, 60, names="{h8}.log")
    d.files(p, "user", "cloud documents", j(DOC, "WPS Cloud Files", "310928374"), 20, 300, names="{n}{ext}",
            exts=(".docx", ".xlsx", ".pptx"))
    chromium.electron_app(d, p, j(L, "Kingsoft", "WPS Office", "12.1.0.18608", "office6", "cef", "Cache"), False,
                          http_mib=120, code_mib=30)


def ms_office(d, j, R, L, PF, **_):
    p = "Microsoft Office"
    d.files(p, "program", "Office", j(PF, "Microsoft Office", "root", "Office16"), 30, 3200, names="{h8}{ext}",
            exts=(".dll", ".exe"))
    d.files(p, "junk", "update downloads", j(PF, "Microsoft Office", "Updates", "Download", "PackageFiles", "{guid}"),
            6, 1300, names="{h8}.cab", age=OLD)
    d.files(p, "junk", "Word temporary files", j(R, "Microsoft", "Word"), 5, 2, names="~WRL{n}.tmp", age=OLD)
    d.files(p, "user", "autorecovered documents", j(R, "Microsoft", "Word"), 2, 3, names="自动恢复{n}.asd")
    d.files(p, "junk", "file cache", j(L, "Microsoft", "Office", "16.0", "OfficeFileCache"), 10, 150,
            names="{h8}.fsd")
    d.files(p, "junk", "web service cache", j(L, "Microsoft", "Office", "16.0", "WebServiceCache"), 10, 20,
            names="{h8}")
    d.files(p, "junk", "add-in packages", j(L, "Microsoft", "Office", "SolutionPackages"), 8, 90, names="{h8}")
    d.files(p, "db", "telemetry", j(L, "Microsoft", "Office", "OTele"), 2, 20, names="{h8}.otele")


def qqmusic(d, j, R, P, **_):
    p = "QQ音乐"
    d.files(p, "junk", "song and picture cache", j(R, "Tencent", "QQMusic", "QQMusicCache"), 50, 1800, names="{h16}",
            subfolders=["QQMusicPicture", "WhirlCache", "PlayCache"])
    d.files(p, "junk", "logs", j(R, "Tencent", "QQMusic", "Log"), 10, 60, names="{h8}.log")
    d.files(p, "user", "downloaded songs", j(P, "Music", "VipSongsDownload"), 30, 900, names="{n}.mflac")
    d.files(p, "user", "settings", j(R, "Tencent", "QQMusic"), 2, 0.2, names="{h8}.ini")


def cloudmusic(d, j, L, P, **_):
    p = "网易云音乐"
    base = j(L, "Netease", "CloudMusic")
    d.files(p, "junk", "song cache", j(base, "Cache", "Cache"), 40, 2400, names="{n}-320-{h16}.uc")
    d.files(p, "junk", "web cache", j(base, "webdata", "cache"), 20, 200, names="{h16}")
    d.files(p, "junk", "logs", j(base, "Log"), 6, 30, names="{h8}.log")
    d.files(p, "junk", "temporary files", j(base, "Temp"), 6, 40, names="{h8}")
    d.files(p, "db", "library database", base, 1, 40, names="library.dat", head=chromium.SQLITE)
    d.files(p, "user", "downloaded songs", j(P, "Music", "CloudMusic"), 30, 800, names="{n}.ncm")


def kugou(d, j, R, P, **_):
    p = "酷狗音乐"
    base = j(R, "KuGou8")
    d.files(p, "junk", "song cache", j(base, "KugouCache"), 30, 1200, names="{h16}.kgtemp")
    d.files(p, "junk", "lyrics and pictures", j(base, "Lyric"), 30, 20, names="{h8}.krc")
    d.files(p, "junk", "temporary files", j(base, "Temp"), 10, 60, names="{h8}.tmp")
    d.files(p, "junk", "logs", j(base, "Log"), 6, 30, names="{h8}.log")
    d.files(p, "user", "downloaded songs", j(P, "Music", "KuGou"), 20, 500, names="{n}.kgm")


def iqiyi(d, j, L, R, P, **_):
    p = "爱奇艺"
    d.files(p, "junk", "player cache", j(R, "IQIYI Video", "LStyle", "cache"), 30, 900, names="{h16}")
    d.files(p, "junk", "logs", j(R, "IQIYI Video", "logs"), 8, 40, names="{h8}.log")
    chromium.electron_app(d, p, j(L, "IQIYI Video", "cef_cache"), False, http_mib=200, code_mib=40)
    d.files(p, "user", "offline videos", j(P, "Videos", "QiyiVideo"), 4, 2600, names="{n}.qsv")


def tencent_video(d, j, R, **_):
    p = "腾讯视频"
    d.files(p, "junk", "player cache", j(R, "Tencent", "QQLive", "Cache"), 30, 800, names="{h16}.tdl")
    d.files(p, "junk", "logs", j(R, "Tencent", "QQLive", "Log"), 8, 60, names="{h8}.log")
    d.files(p, "user", "offline videos", j(R, "Tencent", "QQLive", "Download", "{n}"), 3, 1500, names="{h8}.tdl")


def bilibili(d, j, R, P, **_):
    p = "哔哩哔哩"
    chromium.electron_app(d, p, j(R, "bilibili"), False, http_mib=500, code_mib=120, site_mib=60)
    d.files(p, "junk", "logs", j(R, "bilibili", "logs"), 10, 80, names="{h8}.log")
    d.files(p, "user", "downloaded videos", j(P, "Videos", "bilibili", "{n}"), 6, 1800, names="{n}.m4s",
            subfolders=["c_{n}"])


def baidu_netdisk(d, j, R, **_):
    p = "百度网盘"
    base = j(R, "baidu", "BaiduNetdisk")
    user = d.name(j(base, "users", "{h16}{h16}"), 0)
    d.files(p, "program", "Baidu Netdisk", base, 20, 400, names="{h8}{ext}", exts=(".dll", ".exe"))
    d.files(p, "db", "file databases", user, 4, 160, names="{h8}.db", head=chromium.SQLITE)
    d.files(p, "junk", "thumbnails", j(user, "thumbnail"), 40, 80, names="{h16}.jpg")
    d.files(p, "junk", "update downloads", j(base, "AutoUpdate", "Download"), 1, 300, names="BaiduNetdisk_{n}.exe",
            age=OLD)
    d.files(p, "junk", "logs", j(base, "logs"), 10, 80, names="{h8}.log")
    chromium.electron_app(d, p, j(base, "bdcef", "Cache"), False, http_mib=80, code_mib=20)
    d.files(p, "user", "downloads", "C:\\BaiduNetdiskDownload", 10, 4500, names="{n}{ext}",
            exts=(".mp4", ".zip", ".pdf", ".iso"))


def thunder(d, j, PF86, L, **_):
    p = "迅雷"
    base = j(PF86, "Thunder Network", "Thunder")
    d.files(p, "program", "Thunder", j(base, "Program"), 20, 300, names="{h8}{ext}", exts=(".dll", ".exe"))
    d.files(p, "db", "task database", j(base, "Profiles"), 2, 40, names="{ext}", exts=("TaskDb.dat", "dl_task.db"))
    d.files(p, "junk", "logs", j(base, "Profiles", "log"), 8, 40, names="{h8}.log")
    chromium.electron_app(d, p, j(L, "Thunder Network", "xl_cef_cache"), False, http_mib=150, code_mib=40)
    d.files(p, "user", "downloads", "C:\\迅雷下载", 8, 6000, names="{n}{ext}", exts=(".mkv", ".mp4", ".zip"))
    d.files(p, "user", "unfinished downloads", "C:\\迅雷下载", 2, 1200, names="{n}.mkv.xltd")


def steam(d, j, PF86, L, LL, R, **_):
    p = "Steam"
    base = j(PF86, "Steam")
    d.files(p, "program", "Steam", base, 10, 400, names="{h8}{ext}", exts=(".dll", ".exe"))
    apps = j(base, "steamapps")
    d.files(p, "program", "game (Counter-Strike 2)", j(apps, "common", "Counter-Strike Global Offensive", "game"), 40,
            34000, names="pak01_{i}.vpk")
    d.file(p, "program", "game manifest", j(apps, "appmanifest_730.acf"), 2048)
    d.files(p, "junk", "shader cache", j(apps, "shadercache", "730"), 12, 1400, names="{h16}",
            subfolders=["DXCache", "nvidiav1"])
    d.files(p, "junk", "shader cache", j(apps, "shadercache", "570"), 6, 300, names="{h16}")
    d.files(p, "junk", "unfinished update", j(apps, "downloading", "570"), 6, 800, names="{h16}")
    d.files(p, "junk", "update staging", j(apps, "temp", "570"), 4, 200, names="{h16}")
    d.files(p, "program", "workshop items", j(apps, "workshop", "content", "730", "{n}"), 6, 600, names="{h8}.vpk")
    d.files(p, "junk", "depot manifests", j(base, "depotcache"), 20, 80, names="{n}_{n}.manifest")
    d.files(p, "junk", "web cache", j(base, "appcache", "httpcache"), 40, 300, names="{h16}", subfolders=["{h8}"])
    d.files(p, "junk", "library artwork", j(base, "appcache", "librarycache"), 60, 400, names="{n}_library_600x900.jpg")
    d.files(p, "junk", "logs", j(base, "logs"), 20, 60, names="{h8}.txt")
    d.files(p, "junk", "crash dumps", j(base, "dumps"), 4, 80, names="crash_{n}.dmp", age=OLD)
    d.files(p, "junk", "client update packages", j(base, "package"), 15, 500, names="{h8}.zip.{h16}")
    d.files(p, "user", "screenshots and cloud saves", j(base, "userdata", "112233445", "760", "remote", "730",
                                                        "screenshots"), 10, 80, names="2024{n}_1.jpg")
    d.files(p, "user", "settings", j(base, "userdata", "112233445", "config"), 3, 1, names="{h8}.vdf")
    d.files(p, "user", "settings", j(base, "config"), 4, 2, names="{h8}.vdf")
    chromium.electron_app(d, p, j(L, "Steam", "htmlcache"), False, http_mib=260, code_mib=60, site_mib=20,
                          disposable=True)
    # The second library, on D:
    lib = j("D:\\SteamLibrary", "steamapps")
    d.files(p, "program", "game (Elden Ring)", j(lib, "common", "ELDEN RING", "Game"), 30, 48000, names="data{i}.bdt")
    d.files(p, "junk", "shader cache (second library)", j(lib, "shadercache", "1245620"), 8, 900, names="{h16}")
    d.files(p, "junk", "unfinished update (second library)", j(lib, "downloading", "1245620"), 4, 1200,
            names="{h16}")
    d.file(p, "program", "library record", j("D:\\SteamLibrary", "libraryfolder.vdf"), 512)
    d.files(p, "user", "saved games", j(R, "EldenRing", "76561198"), 2, 30, names="ER0000.sl{i}")
    # A Unity game and an Unreal game as they keep their logs and saves.
    d.files(p, "junk", "Unity game logs", j(LL, "Team Cherry", "Hollow Knight"), 2, 4, names="Player{ext}",
            exts=(".log", "-prev.log"))
    d.files(p, "user", "saved games", j(LL, "Team Cherry", "Hollow Knight"), 4, 6, names="user{i}.dat")
    d.files(p, "junk", "Unity shader and asset cache", j(LL, "Unity", "Team Cherry_Hollow Knight"), 8, 200,
            names="{h16}")
    d.files(p, "junk", "Unreal game logs", j(L, "Palworld", "Saved", "Logs"), 6, 60, names="Pal-backup-2024{n}.log")
    d.files(p, "junk", "Unreal game crash reports", j(L, "Palworld", "Saved", "Crashes", "UECC-Windows-{h16}"), 3,
            120, names="{ext}", exts=("UEMinidump.dmp", "CrashContext.runtime-xml", "Pal.log"))
    d.files(p, "user", "saved games", j(L, "Palworld", "Saved", "SaveGames", "76561198"), 4, 40, names="{h8}.sav")
    d.files(p, "user", "game settings", j(L, "Palworld", "Saved", "Config", "Windows"), 3, 0.1, names="{h8}.ini")
    d.files(p, "junk", "DirectX shader cache of a game", j(L, "Palworld", "Saved"), 1, 400,
            names="D3DPipelineCache.upipelinecache")


def epic(d, j, L, PD, PF, **_):
    p = "Epic Games"
    saved = j(L, "EpicGamesLauncher", "Saved")
    chromium.electron_app(d, p, j(saved, "webcache_4430"), False, http_mib=400, code_mib=80, disposable=True)
    d.files(p, "junk", "logs", j(saved, "Logs"), 10, 90, names="EpicGamesLauncher-backup-2024{n}.log")
    d.files(p, "junk", "crash reports", j(saved, "Crashes"), 3, 80, names="{h8}.dmp", age=OLD)
    d.files(p, "user", "settings", j(saved, "Config", "Windows"), 3, 0.1, names="{h8}.ini")
    d.files(p, "program", "game manifests", j(PD, "Epic", "EpicGamesLauncher", "Data", "Manifests"), 3, 0.1,
            names="{H8}.item")
    d.files(p, "junk", "marketplace download cache", j(PD, "Epic", "EpicGamesLauncher", "VaultCache"), 6, 900,
            names="{h8}.chunk")
    d.files(p, "program", "game (Fortnite)", j(PF, "Epic Games", "Fortnite", "FortniteGame", "Content", "Paks"), 20,
            26000, names="pakchunk{i}-WindowsClient.pak")


def wegame(d, j, PF86, **_):
    p = "WeGame"
    base = j(PF86, "WeGame")
    d.files(p, "program", "WeGame", base, 20, 500, names="{h8}{ext}", exts=(".dll", ".exe"))
    d.files(p, "junk", "logs", j(base, "logs"), 15, 120, names="{h8}.log")
    chromium.electron_app(d, p, j(base, "cef_cache"), False, http_mib=300, code_mib=60)
    d.files(p, "junk", "game update downloads", j(base, "Download"), 4, 1500, names="{h8}.tmp")
    lol = j("C:\\WeGameApps", "英雄联盟")
    d.files(p, "program", "game (英雄联盟)", j(lol, "Game", "DATA", "FINAL"), 30, 22000, names="{h8}.wad.client")
    d.files(p, "junk", "game logs", j(lol, "Game", "Logs", "GameLogs", "2024-05-20T14-00-00"), 10, 200,
            names="{h8}.txt")
    d.files(p, "junk", "client logs", j(lol, "LeagueClient", "Logs"), 10, 150, names="{h8}.log")


def gpu_drivers(d, j, L, LL, PD, W, **_):
    p = "显卡驱动"
    d.files(p, "junk", "NVIDIA unpacked installer", j("C:\\NVIDIA", "DisplayDriver", "566.14", "Win11_Win10-DCH_64",
                                                      "International"), 30, 900, names="{h8}{ext}",
            exts=(".dll", ".exe", ".cab"), age=OLD)
    d.files(p, "junk", "NVIDIA downloaded drivers", j(PD, "NVIDIA Corporation", "Downloader", "{h16}{h16}",
                                                      "566.14"), 2, 700, names="{h8}.exe", age=OLD)
    d.files(p, "junk", "NVIDIA shader cache", j(L, "NVIDIA", "DXCache"), 20, 500, names="{h16}.nvph")
    d.files(p, "junk", "NVIDIA shader cache", j(L, "NVIDIA", "GLCache", "{h16}", "{h16}"), 10, 200, names="{h16}.bin")
    d.files(p, "junk", "NVIDIA shader cache (newer drivers)", j(LL, "NVIDIA", "PerDriverVersion", "DXCache"), 20, 900,
            names="{h16}.nvph")
    d.files(p, "junk", "NVIDIA compute cache", j(PD, "NVIDIA Corporation", "NV_Cache"), 6, 150, names="{h8}.bin")
    d.files(p, "junk", "NVIDIA app web cache", j(L, "NVIDIA Corporation", "NVIDIA app", "CefCache", "Cache"), 10, 120,
            names="{h16}")
    d.files(p, "junk", "NVIDIA logs", j(PD, "NVIDIA Corporation", "NVIDIA app", "NvBackend"), 6, 30, names="{h8}.log")
    d.files(p, "user", "NVIDIA settings", j(PD, "NVIDIA Corporation", "Drs"), 3, 2, names="nvdrsdb{i}.bin")
    d.files(p, "junk", "AMD chipset installer", j("C:\\AMD", "Chipset_Software"), 15, 120, names="{h8}{ext}",
            exts=(".exe", ".inf", ".sys"), age=OLD)
    d.files(p, "junk", "AMD shader cache", j(L, "AMD", "DxCache"), 10, 200, names="{h16}.parc")
    d.files(p, "junk", "AMD shader cache", j(L, "AMD", "VkCache"), 6, 80, names="{h16}.parc")
    d.files(p, "junk", "AMD software logs", j(L, "AMD", "CN"), 6, 20, names="{h8}.log")
    d.files(p, "junk", "Intel shader cache", j(LL, "Intel", "ShaderCache"), 6, 90, names="{h16}")


def vscode(d, j, R, L, P, **_):
    p = "VS Code"
    base = j(R, "Code")
    chromium.electron_app(d, p, base, False, http_mib=80, code_mib=60, site_mib=30)
    d.files(p, "junk", "compiled code cache", j(base, "CachedData", "{h16}{h16}"), 20, 200, names="{h16}.code")
    d.files(p, "junk", "logs", j(base, "logs", "20240520T140000"), 20, 60, names="{h8}.log", subfolders=["window1",
                                                                                                       "exthost"])
    d.files(p, "junk", "downloaded extension packages", j(base, "CachedExtensionVSIXs"), 6, 300, names="{h8}.vsix")
    d.files(p, "user", "settings", j(base, "User"), 2, 0.1, names="{ext}", exts=("settings.json", "keybindings.json"))
    d.files(p, "db", "editor state", j(base, "User", "globalStorage"), 1, 20, names="state.vscdb")
    d.files(p, "db", "workspace state", j(base, "User", "workspaceStorage", "{h16}{h16}"), 1, 5, names="state.vscdb")
    d.files(p, "user", "unsaved editors", j(base, "Backups", "{h16}", "file"), 3, 1, names="{h8}")
    d.files(p, "program", "extensions", j(P, ".vscode", "extensions"), 30, 900, names="{h8}.js",
            subfolders=["ms-python.python-2024.{i2}.0"])
    d.files(p, "program", "VS Code", j(L, "Programs", "Microsoft VS Code"), 20, 400, names="{h8}{ext}",
            exts=(".dll", ".exe", ".pak"))
    d.files(p, "junk", "update downloads", j(L, "Temp", "vscode-stable-user-x64"), 1, 100,
            names="CodeSetup-stable-{h16}.exe", age=OLD)
    d.files(p, "junk", "C++ IntelliSense cache", j(L, "Microsoft", "vscode-cpptools", "ipch", "{h16}"), 6, 600,
            names="{h16}.ipch")


def jetbrains(d, j, L, R, P, **_):
    p = "JetBrains"
    for product, share in (("IntelliJIdea2024.1", 1.0), ("PyCharm2023.3", 0.6)):
        base = j(L, "JetBrains", product)
        d.files(p, "junk", "caches", j(base, "caches"), 20, 900 * share, names="{h8}.dat")
        d.files(p, "junk", "indexes", j(base, "index"), 20, 1200 * share, names="{h8}", subfolders=["{h8}"])
        d.files(p, "junk", "logs", j(base, "log"), 6, 80 * share, names="idea.{i}.log")
        d.files(p, "user", "local history", j(base, "LocalHistory"), 3, 150 * share, names="changes.storageData{i}")
        d.files(p, "user", "settings", j(R, "JetBrains", product, "options"), 6, 1, names="{h8}.xml")
        d.files(p, "program", "plugins", j(R, "JetBrains", product, "plugins"), 6, 200 * share, names="{h8}.jar")
    d.files(p, "program", "IDEs", j(L, "Programs", "IntelliJ IDEA Ultimate", "lib"), 30, 2000, names="{h8}.jar")
    d.files(p, "junk", "Toolbox downloads", j(L, "JetBrains", "Toolbox", "download"), 2, 800, names="{h8}.exe",
            age=OLD)
    d.files(p, "junk", "Maven repository", j(P, ".m2", "repository", "org", "springframework"), 40, 700,
            names="{h8}.jar", subfolders=["spring-{i2}", "."])
    d.files(p, "junk", "Gradle caches", j(P, ".gradle", "caches", "modules-2", "files-2.1"), 40, 1400,
            names="{h8}.jar", subfolders=["{h8}"])
    d.files(p, "junk", "Gradle distributions", j(P, ".gradle", "wrapper", "dists", "gradle-8.7-bin", "{h16}"), 2,
            300, names="gradle-8.7-bin.zip")
    d.files(p, "junk", "Gradle daemon logs", j(P, ".gradle", "daemon", "8.7"), 6, 40, names="daemon-{n}.out.log")


def go_rust(d, j, L, P, **_):
    p = "Go"
    d.files(p, "junk", "build cache", j(L, "go-build"), 60, 1100, names="{h16}{h16}-d", subfolders=["{h8}"])
    d.files(p, "junk", "module downloads", j(P, "go", "pkg", "mod", "cache", "download"), 30, 400, names="v1.{i}.zip",
            subfolders=["github.com/{h8}"])
    d.files(p, "junk", "unpacked modules", j(P, "go", "pkg", "mod", "github.com"), 40, 500, names="{h8}.go",
            subfolders=["{h8}@v1.{i2}.0"])
    d.files(p, "junk", "language server cache", j(L, "gopls"), 10, 120, names="{h16}")
    d.files(p, "program", "installed tools", j(P, "go", "bin"), 5, 120, names="{h8}.exe")
    d.files(p, "program", "Go toolchain", "C:\\Program Files\\Go\\pkg\\tool\\windows_amd64", 10, 250, names="{h8}.exe")
    p = "Rust"
    d.files(p, "junk", "crate downloads", j(P, ".cargo", "registry", "cache", "index.crates.io-6f17d22bba15001f"), 40,
            300, names="{h8}-1.{i}.crate")
    d.files(p, "junk", "unpacked crates", j(P, ".cargo", "registry", "src", "index.crates.io-6f17d22bba15001f"), 60,
            900, names="{h8}.rs", subfolders=["{h8}-1.{i2}.0"])
    d.files(p, "junk", "registry index", j(P, ".cargo", "registry", "index", "index.crates.io-6f17d22bba15001f"), 30,
            200, names="{h8}", subfolders=[".cache/{h8}"])
    d.files(p, "junk", "git dependencies", j(P, ".cargo", "git", "db", "{h8}-{h16}"), 10, 150, names="pack-{h16}.pack")
    d.files(p, "junk", "git dependencies", j(P, ".cargo", "git", "checkouts", "{h8}-{h16}", "{h8}"), 20, 100,
            names="{h8}.rs")
    d.files(p, "program", "toolchains", j(P, ".rustup", "toolchains", "stable-x86_64-pc-windows-msvc", "lib"), 20,
            1500, names="{h8}.rlib")
    d.files(p, "junk", "toolchain downloads", j(P, ".rustup", "downloads"), 2, 250, names="{h16}.partial", age=OLD)
    d.files(p, "user", "project build output", j(P, "source", "rust", "engine", "target", "debug"), 30, 2200,
            names="{h8}{ext}", exts=(".rlib", ".rmeta", ".pdb", ".exe"), subfolders=["deps", "build", "incremental"])


def node_python(d, j, L, R, P, **_):
    p = "Node.js"
    d.files(p, "junk", "npm cache", j(L, "npm-cache", "_cacache", "content-v2", "sha512"), 60, 900, names="{h16}",
            subfolders=["{h8}"])
    d.files(p, "junk", "npm cache index", j(L, "npm-cache", "_cacache", "index-v5"), 40, 30, names="{h16}",
            subfolders=["{h8}"])
    d.files(p, "junk", "npm logs", j(L, "npm-cache", "_logs"), 10, 2, names="2024-{n}-debug-0.log")
    d.files(p, "junk", "npx packages", j(L, "npm-cache", "_npx", "{h16}", "node_modules"), 30, 150, names="{h8}.js")
    d.files(p, "junk", "yarn cache", j(L, "Yarn", "Cache", "v6"), 40, 500, names="npm-{h8}-{h16}",
            subfolders=["."])
    d.files(p, "junk", "pnpm store", j(L, "pnpm", "store", "v3", "files"), 60, 700, names="{h16}", subfolders=["{h8}"])
    d.files(p, "junk", "node-gyp headers", j(L, "node-gyp", "Cache", "20.11.1"), 20, 60, names="{h8}.h")
    d.files(p, "junk", "Electron downloads", j(L, "electron", "Cache"), 3, 300, names="electron-v{n}-win32-x64.zip")
    d.files(p, "junk", "Playwright browsers", j(L, "ms-playwright", "chromium-1105", "chrome-win"), 20, 500,
            names="{h8}.dll")
    d.files(p, "program", "global packages", j(R, "npm", "node_modules"), 30, 200, names="{h8}.js",
            subfolders=["{h8}"])
    p = "Python"
    d.files(p, "junk", "pip cache", j(L, "pip", "cache", "http-v2"), 40, 800, names="{h16}", subfolders=["{h8}"])
    d.files(p, "junk", "pip wheels", j(L, "pip", "cache", "wheels"), 10, 200, names="{h8}.whl",
            subfolders=["{h8}"])
    d.files(p, "junk", "uv cache", j(L, "uv", "cache", "archive-v0"), 30, 500, names="{h8}.py", subfolders=["{h16}"])
    d.files(p, "junk", "Poetry cache", j(L, "pypoetry", "Cache", "artifacts"), 20, 300, names="{h8}.whl",
            subfolders=["{h8}"])
    d.files(p, "junk", "conda package cache", j(P, "anaconda3", "pkgs"), 50, 3500, names="{h8}-1.{i}.conda")
    d.files(p, "program", "conda environments", j(P, "anaconda3", "envs", "torch"), 40, 6000, names="{h8}.pyd")
    d.files(p, "program", "Python", j(L, "Programs", "Python", "Python312", "Lib"), 30, 150, names="{h8}.py")
    d.files(p, "junk", "Hugging Face model cache", j(P, ".cache", "huggingface", "hub", "models--bert-base-chinese",
                                                     "blobs"), 4, 1600, names="{h16}{h16}")
    d.files(p, "junk", "PyTorch hub cache", j(P, ".cache", "torch", "hub", "checkpoints"), 2, 500, names="{h8}.pth")
    d.file(p, "db", "shell history", j(P, ".ipython", "profile_default", "history.sqlite"), 2 << 20,
           head=chromium.SQLITE)
    p = ".NET"
    d.files(p, "junk", "NuGet HTTP cache", j(L, "NuGet", "v3-cache", "{h16}$ps_api.nuget.org_v3_index.json"), 30, 200,
            names="{h8}.dat")
    d.files(p, "junk", "NuGet packages", j(P, ".nuget", "packages"), 50, 2200, names="{h8}.nupkg",
            subfolders=["{h8}/1.{i2}.0"])
    d.files(p, "junk", "Visual Studio component cache", j(L, "Microsoft", "VisualStudio", "17.0_{h8}",
                                                          "ComponentModelCache"), 4, 60, names="{h8}.cache")


def adobe(d, j, R, L, PD, PF, DOC, **_):
    p = "Adobe"
    d.files(p, "program", "Photoshop and Premiere", j(PF, "Adobe", "Adobe Photoshop 2024"), 30, 4000, names="{h8}.dll")
    d.files(p, "junk", "media cache", j(R, "Adobe", "Common", "Media Cache Files"), 30, 2600, names="{h8}.cfa")
    d.files(p, "junk", "media cache index", j(R, "Adobe", "Common", "Media Cache"), 2, 60, names="{h8}.prmdc")
    d.files(p, "junk", "audio peak files", j(R, "Adobe", "Common", "Peak Files"), 20, 300, names="{h8}.pek")
    d.files(p, "junk", "Camera Raw cache", j(L, "Adobe", "CameraRaw", "Cache"), 20, 1000, names="{h8}.dat")
    d.files(p, "junk", "Acrobat web cache", j(L, "Adobe", "AcroCef", "DC", "Acrobat", "Cache"), 20, 200, names="{h16}")
    d.files(p, "junk", "Acrobat update downloads", j(PD, "Adobe", "ARM", "S", "{n}"), 2, 600, names="{h8}.msp",
            age=OLD)
    d.files(p, "junk", "Photoshop scratch files", j(L, "Temp"), 2, 1600, names="Photoshop Temp{n}", age=OLD)
    d.files(p, "user", "autorecovered documents", j(R, "Adobe", "Adobe Photoshop 2024", "AutoRecover"), 2, 300,
            names="{h8}.psb")
    d.files(p, "user", "settings", j(R, "Adobe", "Adobe Photoshop 2024", "Adobe Photoshop 2024 Settings"), 6, 4,
            names="{h8}.psp")
    d.files(p, "user", "projects and auto-saves",
            j(DOC, "Adobe", "Premiere Pro", "24.0", "Adobe Premiere Pro Auto-Save"), 6, 400, names="{h8}.prproj")
    d.files(p, "program", "installer cache (needed to change the installation)", j(PD, "Adobe", "Setup", "{guid}"), 6,
            700, names="{h8}.zip")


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


def uwp(d, j, L, **_):
    pk = j(L, "Packages")
    for app, cache_mib in (("Microsoft.WindowsStore_8wekyb3d8bbwe", 200),
                           ("Microsoft.Windows.Photos_8wekyb3d8bbwe", 600), ("Microsoft.GamingApp_8wekyb3d8bbwe", 300),
                           ("Microsoft.YourPhone_8wekyb3d8bbwe", 400),
                           ("SpotifyAB.SpotifyMusic_zpdnekdrzrea0", 1800)):
        p = "UWP " + app.split("_")[0]
        d.files(p, "junk", "app cache (LocalCache)", j(pk, app, "LocalCache"), 10, cache_mib * 0.6, names="{h16}",
                subfolders=["{h8}"])
        d.files(p, "junk", "web cache (INetCache)", j(pk, app, "AC", "INetCache"), 10, cache_mib * 0.2,
                names="{h8}[1].js", subfolders=["{H8}"])
        d.files(p, "junk", "temporary files", j(pk, app, "TempState"), 5, cache_mib * 0.2, names="{h8}.tmp")
        d.files(p, "user", "app data", j(pk, app, "LocalState"), 4, 20, names="{h8}.json")
        d.file(p, "user", "app settings", j(pk, app, "Settings", "settings.dat"), 65536)
    d.file("UWP Microsoft.Windows.Photos", "db", "photo library", j(pk, "Microsoft.Windows.Photos_8wekyb3d8bbwe",
                                                                      "LocalState", "MediaDb.v1.sqlite"), 120 << 20,
           head=chromium.SQLITE)
    p = "Windows Search"
    d.files(p, "junk", "search cache", j(pk, "Microsoft.Windows.Search_cw5n1h2txyewy", "LocalState",
                                         "DeviceSearchCache"), 10, 30, names="{h8}.txt")
    p = "WSL"
    d.file(p, "user", "Linux disk", j(pk, "CanonicalGroupLimited.Ubuntu_79rhkp1fndgsc", "LocalState", "ext4.vhdx"),
           18000 << 20)
    p = "Docker Desktop"
    d.file(p, "user", "container disk", j(L, "Docker", "wsl", "disk", "docker_data.vhdx"), 24000 << 20)
    d.files(p, "junk", "logs", j(L, "Docker", "log", "host"), 10, 80, names="{h8}.log")


def onedrive_temp(d, j, L, **_):
    p = "OneDrive"
    od = j(L, "Microsoft", "OneDrive")
    d.files(p, "junk", "logs", j(od, "logs", "Personal"), 20, 150, names="SyncEngine-2024{n}.odl")
    d.files(p, "junk", "setup logs", j(od, "setup", "logs"), 6, 20, names="{h8}.log")
    d.files(p, "program", "OneDrive", j(od, "24.201.1006.0005"), 20, 280, names="{h8}.dll")
    d.files(p, "junk", "update downloads", j(od, "Update"), 1, 80, names="OneDriveSetup.exe", age=OLD)
    p = "用户临时文件"
    t = j(L, "Temp")
    d.files(p, "junk", "temporary files (old)", t, 60, 900, names="{h8}{ext}",
            exts=(".tmp", "", ".dat", ".log", ".json", ".zip"), age=OLD)
    d.files(p, "junk", "temporary files (new)", t, 15, 120, names="{h8}{ext}", exts=(".tmp", "", ".dat"), age=NEW)
    d.files(p, "junk", "unpacked installers", j(t, "7zS{H8}"), 6, 300, names="{h8}{ext}", exts=(".exe", ".dll"),
            age=OLD)
    d.files(p, "junk", "archive viewer extractions", j(t, "Rar$EXa{n}.{n}"), 4, 200, names="{n}{ext}",
            exts=(".docx", ".pdf", ".jpg"), age=OLD)
    d.files(p, "junk", "archive viewer extractions", j(t, "7zO{H8}"), 3, 100, names="{n}.xlsx", age=OLD)
    d.files(p, "junk", "bundled-Python unpack folders", j(t, "_MEI{n}"), 20, 120, names="{h8}.pyd", age=OLD)
    d.files(p, "junk", "Chrome installer leftovers", j(t, "chrome_installer{n}"), 1, 110, names="setup.exe", age=OLD)
    d.files(p, "junk", "diagnostics", j(t, "Diagnostics", "OUTLOOK"), 4, 20, names="{h8}.etl", age=OLD)
    d.files(p, "junk", "clipboard fragments", j(t, "msohtmlclip1", "01"), 6, 5, names="clip_image{i}.png", age=OLD)
    d.files(p, "junk", "crash handler logs", t, 5, 10, names="{h8}.dmp", age=OLD)


PARTS = (windows_system, recycle_bin, user_folders, chrome, edge, firefox, browser_360, qq_browser, wechat3, wechat4,
         qq, wxwork, dingtalk, feishu, wemeet, wps, ms_office, qqmusic, cloudmusic, kugou, iqiyi, tencent_video,
         bilibili, baidu_netdisk, thunder, steam, epic, wegame, gpu_drivers, vscode, jetbrains, go_rust, node_python,
         adobe, electron_chat, uwp, onedrive_temp)
