"""Windows' own folders, the user's folders, the recycle bin, the UWP apps,
OneDrive and the temporary folder of a Windows drive.
"""
import struct

import chromium
from drive import NEW, OLD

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
