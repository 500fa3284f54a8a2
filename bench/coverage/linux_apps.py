"""The browsers, chat, office, media and download programs of a Linux home.
"""
import chromium
from drive import OLD

def chrome(d, j, C, CF, **_):
    p = "Chrome"
    chromium.browser(d, p, j(CF, "google-chrome"), simple=True, cache_user_data=j(C, "google-chrome"),
                     profiles=("Default", "Profile 1"),
                     sizes={"http": 800, "code": 240, "site": 500, "extensions": 80, "models": 180})


def edge(d, j, C, CF, **_):
    chromium.browser(d, "Edge", j(CF, "microsoft-edge"), simple=True, cache_user_data=j(C, "microsoft-edge"),
                     sizes={"http": 250, "code": 80, "site": 100, "models": 100})


def chromium_snap(d, j, H, **_):
    p = "Chromium (snap)"
    base = j(H, "snap", "chromium", "common")
    chromium.browser(d, p, j(base, "chromium"), simple=True, cache_user_data=j(base, ".cache", "chromium"),
                     sizes={"http": 200, "code": 60, "site": 40, "models": 0})


def firefox_profile(d, j, p, prof, cache, share):
    d.files(p, "junk", "HTTP cache", j(cache, "cache2", "entries"), 50, 400 * share, names="{H8}{H8}{H8}{H8}{H8}")
    d.file(p, "junk", "HTTP cache", j(cache, "cache2", "index"), 1 << 20)
    d.files(p, "junk", "startup cache", j(cache, "startupCache"), 2, 12 * share, names="scriptCache{i}.bin")
    d.files(p, "junk", "thumbnails", j(cache, "thumbnails"), 6, 2 * share, names="{h16}.png")
    for db in ("places.sqlite", "cookies.sqlite", "formhistory.sqlite", "favicons.sqlite", "permissions.sqlite"):
        d.file(p, "db", "profile database", j(prof, db), d.rng.randint(1, 40) << 20, head=chromium.SQLITE)
        d.file(p, "db", "profile database", j(prof, db + "-wal"), 1 << 20)
    d.files(p, "db", "site storage", j(prof, "storage", "default", "https+++www.zhihu.com", "idb"), 2, 30 * share,
            names="{h8}.sqlite", head=chromium.SQLITE)
    d.files(p, "user", "settings", prof, 1, 0.1, names="prefs.js")
    d.files(p, "user", "open tabs", j(prof, "sessionstore-backups"), 2, 5, names="recovery{i}.jsonlz4")
    d.files(p, "junk", "crash reports", j(prof, "minidumps"), 2, 20 * share, names="{h8}.dmp", age=OLD)


def firefox(d, j, H, C, **_):
    # Ubuntu's Firefox is a snap; the tarball's profile is kept from before.
    snap = j(H, "snap", "firefox", "common")
    firefox_profile(d, j, "Firefox (snap)", j(snap, ".mozilla", "firefox", "x8k2p1qa.default"),
                    j(snap, ".cache", "mozilla", "firefox", "x8k2p1qa.default"), 1.0)
    firefox_profile(d, j, "Firefox", j(H, ".mozilla", "firefox", "a1b2c3d4.default-release"),
                    j(C, "mozilla", "firefox", "a1b2c3d4.default-release"), 0.5)


def thunderbird(d, j, H, C, **_):
    p = "Thunderbird"
    prof = j(H, ".thunderbird", "q9w8e7r6.default-release")
    d.files(p, "user", "mail", j(prof, "ImapMail", "imap.qq.com"), 6, 900, names="{ext}",
            exts=("INBOX", "Sent", "Drafts", "INBOX.msf"))
    d.file(p, "db", "mail search index", j(prof, "global-messages-db.sqlite"), 200 << 20, head=chromium.SQLITE)
    d.files(p, "junk", "HTTP cache", j(C, "thunderbird", "q9w8e7r6.default-release", "cache2", "entries"), 20, 120,
            names="{H8}{H8}{H8}{H8}{H8}")


def wechat(d, j, H, DOC, **_):
    p = "微信"
    acc = j(DOC, "xwechat_files", "wxid_7k2m9q4x8f1j22_5a1c")
    d.files(p, "user", "chat images", j(acc, "msg", "attach", "{h16}{h16}", "2024-05", "Img"), 40, 800,
            names="{h16}{h16}.dat")
    d.files(p, "user", "received files", j(acc, "msg", "file", "2024-05"), 20, 900, names="{n}{ext}",
            exts=(".pdf", ".docx", ".zip"))
    d.files(p, "user", "received videos", j(acc, "msg", "video", "2024-05"), 10, 1200, names="{h16}.mp4")
    d.files(p, "junk", "cache", j(acc, "cache", "2024-05"), 40, 900, names="{h16}", subfolders=["Message", "Img"])
    d.files(p, "junk", "temporary files", j(acc, "temp"), 10, 120, names="{h16}")
    for store in ("message", "contact", "session", "favorite", "head_image"):
        d.file(p, "db", "message databases", j(acc, "db_storage", store, store + "_0.db"), d.rng.randint(5, 800) << 20,
               head=chromium.SQLITE)
        d.file(p, "db", "message databases", j(acc, "db_storage", store, store + "_0.db-shm"), 32768)
    base = j(H, ".xwechat")
    d.files(p, "junk", "logs", j(base, "log"), 20, 200, names="{h8}_2024{n}.xlog")
    d.files(p, "junk", "mini-program packages", j(base, "radium", "Applet", "packages"), 15, 200, names="{h16}.wxapkg")
    chromium.electron_app(d, p, j(base, "radium", "web", "profiles", "multitab_{h8}"), True, http_mib=200, code_mib=50)
    d.files(p, "junk", "crash reports", j(base, "crashpad", "completed"), 3, 20, names="{h8}.dmp", age=OLD)


def qq(d, j, CF, **_):
    p = "QQ"
    base = j(CF, "QQ")
    acc = j(base, "nt_qq_{h16}{h16}")
    acc = d.name(acc, 0)
    d.files(p, "user", "chat images", j(acc, "nt_data", "Pic", "2024-05", "Ori"), 40, 900, names="{h16}{h16}.jpg")
    d.files(p, "user", "chat thumbnails", j(acc, "nt_data", "Pic", "2024-05", "Thumb"), 40, 60, names="{h16}_0.jpg")
    d.files(p, "user", "received videos", j(acc, "nt_data", "Video", "2024-05", "Ori"), 8, 1000, names="{h16}.mp4")
    d.files(p, "user", "received files", j(acc, "nt_data", "File"), 15, 700, names="{n}{ext}",
            exts=(".pdf", ".zip", ".docx"))
    d.files(p, "user", "stickers", j(acc, "nt_data", "Emoji", "emoji-recv", "2024-05"), 20, 40, names="{h16}.gif")
    d.files(p, "junk", "logs", j(acc, "nt_data", "log"), 10, 40, names="{h8}.log")
    d.files(p, "junk", "temporary files", j(acc, "nt_temp"), 8, 60, names="{h16}")
    d.files(p, "db", "message databases", j(acc, "nt_db"), 5, 1000, names="{ext}",
            exts=("nt_msg.db", "profile_info.db", "group_info.db", "files_in_chat.db", "recent_contact.db"))
    chromium.electron_app(d, p, base, True, http_mib=250, code_mib=90)
    d.files(p, "junk", "crash reports", j(base, "crash_files"), 3, 30, names="{h8}.dmp", age=OLD)
    d.files(p, "junk", "logs", j(base, "log"), 6, 40, names="qq_{n}.log")


def dingtalk(d, j, CF, H, **_):
    p = "钉钉"
    base = j(H, ".dingtalk")
    d.files(p, "junk", "image cache", j(base, "392817465_v2", "ImageFiles"), 30, 400, names="{h16}")
    d.files(p, "db", "message databases", j(base, "392817465_v2"), 3, 300, names="{ext}",
            exts=("IM.db", "CONV.db", "ContactV2.db"), head=chromium.SQLITE)
    d.files(p, "junk", "logs", j(base, "log"), 15, 150, names="{h8}.log")
    chromium.electron_app(d, p, j(base, "cef_cache"), True, http_mib=200, code_mib=60)


def feishu(d, j, CF, **_):
    p = "飞书"
    base = j(CF, "bytedance", "feishu")
    chromium.electron_app(d, p, base, True, http_mib=300, code_mib=100, site_mib=60)
    store = d.name(j(base, "sdk_storage", "{h16}{h16}"), 0)
    d.files(p, "junk", "image and resource cache", j(store, "resources", "images"), 40, 600, names="{h16}")
    d.files(p, "db", "message databases", j(store, "db"), 3, 500, names="{h8}.db", head=chromium.SQLITE)
    d.files(p, "junk", "logs", j(base, "log"), 15, 200, names="{h8}.log")


def wemeet(d, j, S, **_):
    p = "腾讯会议"
    base = j(S, "wemeetapp")
    d.files(p, "junk", "logs", j(base, "logs"), 20, 250, names="{h8}.log")
    d.files(p, "junk", "crash dumps", j(base, "dump"), 2, 40, names="{h8}.dmp", age=OLD)
    d.files(p, "user", "settings", j(base, "config"), 2, 0.1, names="{h8}.ini")


def wps(d, j, H, S, CF, DOC, **_):
    p = "WPS"
    d.files(p, "user", "automatic backups", j(S, "Kingsoft", "office6", "data", "backup"), 10, 100, names="{n}{ext}",
            exts=(".docx", ".xlsx"))
    d.files(p, "junk", "templates and online resource cache", j(S, "Kingsoft", "office6", "templates", "download"),
            20, 120, names="{h8}")
    d.files(p, "junk", "logs", j(H, ".kingsoft", "office6", "log"), 10, 40, names="{h8}.log")
    d.files(p, "user", "settings", j(CF, "Kingsoft"), 1, 0.1, names="Office.conf")
    d.files(p, "user", "cloud documents", j(DOC, "WPS Cloud Files", "310928374"), 15, 200, names="{n}{ext}",
            exts=(".docx", ".xlsx"))


def libreoffice(d, j, CF, **_):
    p = "LibreOffice"
    user = j(CF, "libreoffice", "4", "user")
    d.files(p, "user", "automatic backups", j(user, "backup"), 6, 40, names="{h8}_autosave{ext}", exts=(".odt", ".ods"))
    d.files(p, "user", "settings", user, 1, 1, names="registrymodifications.xcu")
    d.files(p, "program", "extensions", j(user, "uno_packages", "cache"), 10, 40, names="{h8}.oxt")
    d.files(p, "junk", "extension temporary files", j(user, "extensions", "tmp"), 5, 10, names="{h8}", age=OLD)


def music(d, j, C, CF, H, V, **_):
    p = "网易云音乐"
    d.files(p, "junk", "song cache", j(C, "netease-cloud-music", "CachedSongs"), 30, 1500, names="{n}-320-{h16}.uc")
    # A CEF profile kept in the program's own cache folder: the program makes
    # it again whole, its settings and offline pages with it.
    chromium.electron_app(d, p, j(C, "netease-cloud-music", "Cef"), True, http_mib=120, code_mib=30, disposable=True)
    d.files(p, "user", "downloaded songs", j(H, "Music", "CloudMusic"), 20, 600, names="{n}.ncm")
    p = "QQ音乐"
    chromium.electron_app(d, p, j(CF, "qqmusic"), True, http_mib=250, code_mib=60)
    d.files(p, "junk", "song cache", j(C, "qqmusic", "PlayCache"), 20, 800, names="{h16}")
    p = "Spotify"
    d.files(p, "junk", "song cache", j(V, "com.spotify.Client", "cache", "spotify", "Data"), 40, 1800,
            names="{h16}.file", subfolders=["{h8}"])
    chromium.electron_app(d, p, j(V, "com.spotify.Client", "cache", "spotify", "Browser"), True, http_mib=100,
                          code_mib=20, disposable=True)
    d.files(p, "user", "settings", j(V, "com.spotify.Client", "config", "spotify"), 2, 0.1, names="prefs{i}")


def baidu_netdisk(d, j, CF, H, **_):
    p = "百度网盘"
    base = j(CF, "baidunetdisk")
    chromium.electron_app(d, p, base, True, http_mib=120, code_mib=30)
    d.files(p, "db", "file databases", j(base, "users", "{h16}{h16}"), 3, 120, names="{h8}.db", head=chromium.SQLITE)
    d.files(p, "junk", "logs", j(base, "logs"), 8, 60, names="{h8}.log")
    d.files(p, "user", "downloads", j(H, "baidunetdisk"), 8, 3500, names="{n}{ext}", exts=(".mp4", ".zip", ".pdf"))


def electron_chat(d, j, CF, V, H, **_):
    p = "Discord (Flatpak)"
    base = j(V, "com.discordapp.Discord", "config", "discord")
    chromium.electron_app(d, p, base, True, http_mib=700, code_mib=150, site_mib=60)
    d.files(p, "program", "modules", j(base, "0.0.76", "modules"), 20, 300, names="{h8}.node",
            subfolders=["discord_{h8}"])
    p = "Slack"
    chromium.electron_app(d, p, j(CF, "Slack"), True, http_mib=300, code_mib=100, site_mib=200)
    d.files(p, "junk", "logs", j(CF, "Slack", "logs"), 10, 60, names="{h8}.log")
    p = "Teams for Linux"
    base = j(CF, "teams-for-linux")
    chromium.electron_app(d, p, base, True, http_mib=50, code_mib=20)
    chromium.electron_app(d, p, j(base, "Partitions", "teams-4-linux"), True, http_mib=400, code_mib=80,
                          site_mib=200)
    p = "Obsidian"
    chromium.electron_app(d, p, j(CF, "obsidian"), True, http_mib=40, code_mib=30)
    p = "Telegram (Flatpak)"
    d.files(p, "junk", "media cache", j(V, "org.telegram.desktop", "data", "TelegramDesktop", "tdata", "user_data",
                                        "cache"), 40, 1400, names="{H8}", subfolders=["{i2}"])
    d.files(p, "junk", "media cache", j(V, "org.telegram.desktop", "data", "TelegramDesktop", "tdata", "user_data",
                                        "media_cache"), 20, 600, names="{H8}", subfolders=["{i2}"])
    d.files(p, "user", "account keys", j(V, "org.telegram.desktop", "data", "TelegramDesktop", "tdata"), 2, 0.1,
            names="key_data{i}")
    d.files(p, "user", "downloads", j(H, "Downloads", "Telegram Desktop"), 10, 600, names="{n}{ext}",
            exts=(".pdf", ".mp4"))
