"""The office, media, download and creative programs of a Windows drive.
"""
import chromium
from drive import OLD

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
