"""A Linux desktop home (Ubuntu or Deepin with GNOME) as a Chinese user's
has it after a year or two: about forty programs as deb, snap, Flatpak and
AppImage, a temporary folder, and a second disk with a game library.

Sizes are the real ones, in MiB (written at 1/1024, see drive.py).
"""
import chromium

OLD = (30, 400)
NEW = (0.1, 3)


def lay_out(d, home, tmp, data):
    j = d.join
    places = dict(H=home, C=j(home, ".cache"), CF=j(home, ".config"), S=j(home, ".local", "share"),
                  V=j(home, ".var", "app"), T=tmp, DATA=data, DOC=j(home, "Documents"))
    for part in PARTS:
        part(d, j, **places)


def desktop(d, j, H, C, S, CF, T, **_):
    p = "桌面系统"
    for size, mib in (("normal", 60), ("large", 220), ("x-large", 120), ("xx-large", 40)):
        d.files(p, "junk", "thumbnails", j(C, "thumbnails", size), 40, mib, names="{h16}{h16}.png")
    d.files(p, "junk", "thumbnails (failed)", j(C, "thumbnails", "fail", "gnome-thumbnail-factory"), 10, 1,
            names="{h16}{h16}.png")
    d.files(p, "junk", "font cache", j(C, "fontconfig"), 10, 12, names="{h16}{h16}-le64.cache-9")
    d.files(p, "junk", "Mesa shader cache", j(C, "mesa_shader_cache"), 30, 300, names="{h16}{h16}",
            subfolders=["{h8}"])
    d.file(p, "junk", "Mesa shader cache (single file)", j(C, "mesa_shader_cache_db", "part0", "mesa_cache.db"),
           200 << 20)
    d.file(p, "junk", "Mesa shader cache (single file)", j(C, "mesa_shader_cache_db", "part0", "mesa_cache.idx"),
           8 << 20)
    d.files(p, "junk", "NVIDIA shader cache", j(C, "nvidia", "GLCache", "{h16}", "{h8}"), 10, 200, names="{h16}.bin")
    d.files(p, "junk", "CUDA compute cache", j(H, ".nv", "ComputeCache"), 10, 300, names="{h8}", subfolders=["{h8}"])
    d.files(p, "junk", "GStreamer registry", j(C, "gstreamer-1.0"), 1, 3, names="registry.x86_64.bin")
    d.files(p, "junk", "software centre cache", j(C, "gnome-software"), 20, 140, names="{h16}", subfolders=["icons",
                                                                                                           "odrs"])
    d.files(p, "junk", "input method cache", j(C, "ibus"), 3, 2, names="{h8}")
    d.file(p, "db", "file search index", j(C, "tracker3", "files", "meta.db"), 80 << 20, head=chromium.SQLITE)
    d.file(p, "db", "file search index", j(C, "tracker3", "files", "meta.db-wal"), 8 << 20)
    d.files(p, "user", "file manager notes", j(S, "gvfs-metadata"), 3, 1, names="home{ext}", exts=("", "-1a2b.log"))
    d.files(p, "user", "recent files", S, 1, 1, names="recently-used.xbel")
    d.files(p, "junk", "session errors", H, 1, 20, names=".xsession-errors")
    d.files(p, "junk", "X server logs", j(S, "xorg"), 2, 1, names="Xorg.{i}.log")
    d.files(p, "user", "keyrings", j(S, "keyrings"), 1, 0.1, names="login.keyring")
    d.files(p, "user", "desktop settings", j(CF, "dconf"), 1, 1, names="user")
    # The trash, as the file managers keep it.
    for i in range(12):
        name = d.name("{n}{ext}", i, (".pdf", ".zip", ".jpg", ".mkv", ".deb"))
        d.file("回收站", "junk", "deleted files", j(S, "Trash", "files", name), d.rng.randint(1, 300) << 20,
               age_days=d.rng.uniform(1, 200))
        d.file("回收站", "junk", "deleted files (records)", j(S, "Trash", "info", name + ".trashinfo"), 200)
    d.files("回收站", "junk", "deleted folder", j(S, "Trash", "files", "旧照片"), 10, 80, names="{h8}.jpg")
    # The temporary folder.
    p = "临时文件"
    d.files(p, "junk", "temporary files (old)", T, 30, 400, names="tmp{h8}{ext}", exts=("", ".tmp", ".txt", ".json"),
            age=OLD)
    d.files(p, "junk", "temporary files (new)", T, 8, 40, names="tmp{h8}", age=NEW)
    d.files(p, "junk", "unpacked archives", j(T, "tmp{h8}"), 10, 200, names="{h8}.so", age=OLD)
    d.files(p, "junk", "build folders", j(T, "go-build{n}", "b001"), 10, 100, names="{h8}.a", age=OLD)
    d.files(p, "junk", "pip build folders", j(T, "pip-install-{h8}", "torch_{h16}"), 10, 150, names="{h8}.py",
            age=OLD)
    d.files(p, "junk", "browser leftovers", j(T, ".org.chromium.Chromium.{h8}"), 3, 20, names="{h8}", age=OLD)
    d.files(p, "junk", "WPS temporary files", j(T, "wps-{n}"), 6, 30, names="{h8}.tmp", age=OLD)
    d.files(p, "junk", "VS Code temporary files", T, 3, 10, names="vscode-typescript1000{i}", age=OLD)
    d.files(p, "junk", "AppImage mounts (left behind)", j(T, ".mount_Obsidi{h8}"), 1, 0.01, names="AppRun", age=OLD)


def user_folders(d, j, H, DOC, DATA, **_):
    p = "用户文件"
    d.files(p, "user", "documents", DOC, 40, 600, names="{h8}{ext}", exts=(".docx", ".xlsx", ".pdf", ".odt", ".txt"),
            age=(1, 700))
    d.files(p, "user", "documents (work)", j(DOC, "工作资料"), 20, 300, names="{n}{ext}",
            exts=(".docx", ".log", ".bak", ".tmp", ".csv"), age=(1, 300))
    d.files(p, "user", "pictures", j(H, "Pictures"), 60, 2400, names="IMG_{n}.jpg", age=(1, 700))
    d.files(p, "user", "screenshots", j(H, "Pictures", "Screenshots"), 20, 40, names="Screenshot from 2024-{n}.png")
    d.files(p, "user", "videos", j(H, "Videos"), 5, 3000, names="{n}.mp4", age=(1, 700))
    d.files(p, "user", "music", j(H, "Music"), 30, 600, names="{n}.flac", age=(1, 700))
    d.files(p, "user", "downloads", j(H, "Downloads"), 30, 3500, names="{h8}{ext}",
            exts=(".deb", ".AppImage", ".tar.gz", ".pdf", ".zip", ".iso", ".part"), age=(1, 500))
    d.files(p, "user", "desktop", j(H, "Desktop"), 8, 60, names="{h8}{ext}", exts=(".desktop", ".txt", ".png"))
    d.files(p, "user", "shell history and settings", H, 4, 1, names="{ext}",
            exts=(".bash_history", ".bashrc", ".profile", ".gitconfig"))
    d.files(p, "user", "ssh keys", j(H, ".ssh"), 3, 0.01, names="{ext}", exts=("id_ed25519", "id_ed25519.pub",
                                                                             "known_hosts"))
    d.files(p, "user", "project sources", j(H, "src", "webshop", "src"), 40, 12, names="{h8}.ts")
    d.files(p, "user", "project dependencies", j(H, "src", "webshop", "node_modules"), 40, 300, names="{h8}.js",
            subfolders=["{h8}"])
    d.files(p, "user", "project build output", j(H, "src", "engine", "target", "debug"), 30, 2000, names="{h8}{ext}",
            exts=(".rlib", ".rmeta", ".d", ""), subfolders=["deps", "build", "incremental"])
    d.files(p, "user", "notes", j(DOC, "Obsidian Vault"), 50, 20, names="{h8}.md")
    d.files(p, "user", "files on the data disk", j(DATA, "备份"), 10, 3000, names="{n}.tar", age=(10, 700))
    # What was deleted on the data disk goes to its own trash folder.
    d.files("回收站", "junk", "deleted files (data disk)", j(DATA, ".Trash-1000", "files"), 6, 900, names="{n}.mkv")
    d.files("回收站", "junk", "deleted files (data disk, records)", j(DATA, ".Trash-1000", "info"), 6, 0.001,
            names="{n}.mkv.trashinfo")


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
    chromium.electron_app(d, p, j(C, "netease-cloud-music", "Cef"), True, http_mib=120, code_mib=30)
    d.files(p, "user", "downloaded songs", j(H, "Music", "CloudMusic"), 20, 600, names="{n}.ncm")
    p = "QQ音乐"
    chromium.electron_app(d, p, j(CF, "qqmusic"), True, http_mib=250, code_mib=60)
    d.files(p, "junk", "song cache", j(C, "qqmusic", "PlayCache"), 20, 800, names="{h16}")
    p = "Spotify"
    d.files(p, "junk", "song cache", j(V, "com.spotify.Client", "cache", "spotify", "Data"), 40, 1800,
            names="{h16}.file", subfolders=["{h8}"])
    chromium.electron_app(d, p, j(V, "com.spotify.Client", "cache", "spotify", "Browser"), True, http_mib=100,
                          code_mib=20)
    d.files(p, "user", "settings", j(V, "com.spotify.Client", "config", "spotify"), 2, 0.1, names="prefs{i}")


def baidu_netdisk(d, j, CF, H, **_):
    p = "百度网盘"
    base = j(CF, "baidunetdisk")
    chromium.electron_app(d, p, base, True, http_mib=120, code_mib=30)
    d.files(p, "db", "file databases", j(base, "users", "{h16}{h16}"), 3, 120, names="{h8}.db", head=chromium.SQLITE)
    d.files(p, "junk", "logs", j(base, "logs"), 8, 60, names="{h8}.log")
    d.files(p, "user", "downloads", j(H, "baidunetdisk"), 8, 3500, names="{n}{ext}", exts=(".mp4", ".zip", ".pdf"))


def steam(d, j, H, S, DATA, **_):
    p = "Steam"
    base = j(S, "Steam")
    d.link(j(H, ".steam", "steam"), base)
    d.link(j(H, ".steam", "root"), base)
    d.files(p, "program", "Steam runtime", j(base, "ubuntu12_64"), 20, 900, names="{h8}.so")
    apps = j(base, "steamapps")
    d.files(p, "program", "game (Counter-Strike 2)", j(apps, "common", "Counter-Strike Global Offensive", "game"), 30,
            34000, names="pak01_{i}.vpk")
    d.files(p, "junk", "shader cache", j(apps, "shadercache", "730"), 12, 1600, names="{h16}",
            subfolders=["fozpipelinesv6", "nvidiav1/GLCache"])
    d.files(p, "junk", "unfinished update", j(apps, "downloading", "570"), 5, 600, names="{h16}")
    d.files(p, "junk", "update staging", j(apps, "temp", "570"), 3, 100, names="{h16}")
    d.files(p, "user", "Proton prefix (game saves and settings)", j(apps, "compatdata", "1245620", "pfx", "drive_c",
                                                                   "users", "steamuser", "AppData", "Roaming",
                                                                   "EldenRing"), 3, 30, names="ER0000.sl{i}")
    d.files(p, "program", "Proton prefix (the game's Windows)", j(apps, "compatdata", "1245620", "pfx", "drive_c",
                                                                 "windows", "system32"), 20, 600, names="{h8}.dll")
    d.files(p, "junk", "depot manifests", j(base, "depotcache"), 20, 80, names="{n}_{n}.manifest")
    d.files(p, "junk", "web cache", j(base, "appcache", "httpcache"), 30, 250, names="{h16}", subfolders=["{h8}"])
    d.files(p, "junk", "library artwork", j(base, "appcache", "librarycache"), 60, 400, names="{n}_library_600x900.jpg")
    d.files(p, "junk", "logs", j(base, "logs"), 20, 60, names="{h8}.txt")
    d.files(p, "junk", "client update packages", j(base, "package"), 15, 500, names="{h8}.zip.{h16}")
    chromium.electron_app(d, p, j(base, "config", "htmlcache"), True, http_mib=260, code_mib=60, disposable=True)
    d.files(p, "user", "settings", j(base, "config"), 4, 2, names="{h8}.vdf")
    d.files(p, "user", "screenshots", j(base, "userdata", "112233445", "760", "remote", "730", "screenshots"), 8, 60,
            names="2024{n}_1.jpg")
    lib = j(DATA, "SteamLibrary", "steamapps")
    d.files(p, "program", "game (Elden Ring)", j(lib, "common", "ELDEN RING", "Game"), 30, 48000, names="data{i}.bdt")
    d.files(p, "junk", "shader cache (second library)", j(lib, "shadercache", "1245620"), 8, 1200, names="{h16}")
    d.files(p, "junk", "unfinished update (second library)", j(lib, "downloading", "1245620"), 3, 900, names="{h16}")


def games(d, j, C, CF, S, H, **_):
    p = "Heroic"
    chromium.electron_app(d, p, j(CF, "heroic"), True, http_mib=150, code_mib=40)
    d.files(p, "junk", "logs", j(CF, "heroic", "GamesConfig", "logs"), 6, 30, names="{h8}.log")
    d.files(p, "junk", "store cache", j(CF, "heroic", "store_cache"), 4, 40, names="{h8}.json")
    d.files(p, "program", "game (Hades)", j(H, "Games", "Heroic", "Hades"), 15, 15000, names="{h8}.pkg")
    p = "Lutris"
    d.files(p, "junk", "installer and runtime downloads", j(C, "lutris", "installer"), 3, 500, names="{h8}.exe",
            age=OLD)
    d.files(p, "junk", "banners and icons", j(C, "lutris", "banners"), 20, 10, names="{h8}.jpg")
    d.files(p, "user", "game settings", j(S, "lutris"), 2, 0.1, names="{h8}.yml")
    d.files(p, "db", "game library", j(S, "lutris"), 1, 2, names="pga.db", head=chromium.SQLITE)
    p = "Unity game"
    d.files(p, "junk", "logs", j(CF, "unity3d", "Team Cherry", "Hollow Knight"), 2, 4, names="Player{ext}",
            exts=(".log", "-prev.log"))
    d.files(p, "user", "saved games", j(CF, "unity3d", "Team Cherry", "Hollow Knight"), 3, 6, names="user{i}.dat")
    d.files(p, "junk", "asset cache", j(C, "unity3d", "Team Cherry", "Hollow Knight"), 6, 150, names="{h16}")


def vscode(d, j, CF, C, H, **_):
    p = "VS Code"
    base = j(CF, "Code")
    chromium.electron_app(d, p, base, True, http_mib=80, code_mib=60, site_mib=30)
    d.files(p, "junk", "compiled code cache", j(base, "CachedData", "{h16}{h16}"), 20, 200, names="{h16}.code")
    d.files(p, "junk", "logs", j(base, "logs", "20240520T140000"), 20, 60, names="{h8}.log", subfolders=["window1",
                                                                                                       "exthost"])
    d.files(p, "junk", "downloaded extension packages", j(base, "CachedExtensionVSIXs"), 6, 300, names="{h8}.vsix")
    d.files(p, "user", "settings", j(base, "User"), 2, 0.1, names="{ext}", exts=("settings.json", "keybindings.json"))
    d.files(p, "db", "editor state", j(base, "User", "globalStorage"), 1, 20, names="state.vscdb")
    d.files(p, "db", "workspace state", j(base, "User", "workspaceStorage", "{h16}{h16}"), 1, 5, names="state.vscdb")
    d.files(p, "program", "extensions", j(H, ".vscode", "extensions"), 30, 900, names="{h8}.js",
            subfolders=["ms-python.python-2024.{i2}.0"])
    d.files(p, "junk", "C++ IntelliSense cache", j(C, "vscode-cpptools", "ipch", "{h16}"), 6, 600, names="{h16}.ipch")


def jetbrains(d, j, C, CF, S, H, **_):
    p = "JetBrains"
    for product, share in (("IntelliJIdea2024.1", 1.0), ("PyCharm2023.3", 0.6)):
        base = j(C, "JetBrains", product)
        d.files(p, "junk", "caches", j(base, "caches"), 20, 900 * share, names="{h8}.dat")
        d.files(p, "junk", "indexes", j(base, "index"), 20, 1200 * share, names="{h8}", subfolders=["{h8}"])
        d.files(p, "junk", "logs", j(base, "log"), 6, 80 * share, names="idea.{i}.log")
        d.files(p, "user", "local history", j(base, "LocalHistory"), 3, 150 * share, names="changes.storageData{i}")
        d.files(p, "user", "settings", j(CF, "JetBrains", product, "options"), 6, 1, names="{h8}.xml")
        d.files(p, "program", "plugins", j(S, "JetBrains", product), 6, 200 * share, names="{h8}.jar")
    d.files(p, "program", "IDEs", j(S, "JetBrains", "Toolbox", "apps", "intellij-idea-ultimate", "lib"), 30, 2000,
            names="{h8}.jar")
    d.files(p, "junk", "Toolbox downloads", j(S, "JetBrains", "Toolbox", "download"), 2, 800, names="{h8}.tar.gz",
            age=OLD)
    d.files(p, "junk", "Maven repository", j(H, ".m2", "repository", "org", "springframework"), 40, 700,
            names="{h8}.jar", subfolders=["spring-{i2}", "."])
    d.files(p, "junk", "Gradle caches", j(H, ".gradle", "caches", "modules-2", "files-2.1"), 40, 1400,
            names="{h8}.jar", subfolders=["{h8}"])
    d.files(p, "junk", "Gradle distributions", j(H, ".gradle", "wrapper", "dists", "gradle-8.7-bin", "{h16}"), 2, 300,
            names="gradle-8.7-bin.zip")
    d.files(p, "junk", "Gradle daemon logs", j(H, ".gradle", "daemon", "8.7"), 6, 40, names="daemon-{n}.out.log")


def toolchains(d, j, C, H, S, **_):
    p = "Go"
    d.files(p, "junk", "build cache", j(C, "go-build"), 60, 1100, names="{h16}{h16}-d", subfolders=["{h8}"])
    d.files(p, "junk", "module downloads", j(H, "go", "pkg", "mod", "cache", "download"), 30, 400, names="v1.{i}.zip",
            subfolders=["github.com/{h8}"])
    for path in d.files(p, "junk", "unpacked modules", j(H, "go", "pkg", "mod", "github.com"), 40, 500,
                        names="{h8}.go", subfolders=["{h8}@v1.{i2}.0"]):
        d.make_read_only(path)  # as Go leaves them
    d.files(p, "junk", "language server cache", j(C, "gopls"), 10, 120, names="{h16}")
    d.files(p, "program", "installed tools", j(H, "go", "bin"), 5, 120, names="{h8}")
    p = "Rust"
    d.files(p, "junk", "crate downloads", j(H, ".cargo", "registry", "cache", "index.crates.io-6f17d22bba15001f"), 40,
            300, names="{h8}-1.{i}.crate")
    d.files(p, "junk", "unpacked crates", j(H, ".cargo", "registry", "src", "index.crates.io-6f17d22bba15001f"), 60,
            900, names="{h8}.rs", subfolders=["{h8}-1.{i2}.0"])
    d.files(p, "junk", "registry index", j(H, ".cargo", "registry", "index", "index.crates.io-6f17d22bba15001f"), 30,
            200, names="{h8}", subfolders=[".cache/{h8}"])
    d.files(p, "junk", "git dependencies", j(H, ".cargo", "git", "db", "{h8}-{h16}"), 10, 150, names="pack-{h16}.pack")
    d.files(p, "program", "toolchains", j(H, ".rustup", "toolchains", "stable-x86_64-unknown-linux-gnu", "lib"), 20,
            1500, names="{h8}.rlib")
    d.files(p, "junk", "toolchain downloads", j(H, ".rustup", "downloads"), 2, 250, names="{h16}.partial", age=OLD)
    p = "Node.js"
    d.files(p, "junk", "npm cache", j(H, ".npm", "_cacache", "content-v2", "sha512"), 60, 900, names="{h16}",
            subfolders=["{h8}"])
    d.files(p, "junk", "npm cache index", j(H, ".npm", "_cacache", "index-v5"), 40, 30, names="{h16}",
            subfolders=["{h8}"])
    d.files(p, "junk", "npm logs", j(H, ".npm", "_logs"), 10, 2, names="2024-{n}-debug-0.log")
    d.files(p, "junk", "npx packages", j(H, ".npm", "_npx", "{h16}", "node_modules"), 30, 150, names="{h8}.js")
    d.files(p, "junk", "yarn cache", j(C, "yarn", "v6"), 40, 500, names="npm-{h8}-{h16}")
    d.files(p, "junk", "pnpm store", j(S, "pnpm", "store", "v3", "files"), 60, 700, names="{h16}", subfolders=["{h8}"])
    d.files(p, "junk", "node-gyp headers", j(C, "node-gyp", "20.11.1"), 20, 60, names="{h8}.h")
    d.files(p, "junk", "Electron downloads", j(C, "electron"), 3, 300, names="electron-v{n}-linux-x64.zip")
    d.files(p, "junk", "Playwright browsers", j(C, "ms-playwright", "chromium-1105", "chrome-linux"), 20, 500,
            names="{h8}.so")
    d.files(p, "program", "Node versions", j(H, ".nvm", "versions", "node", "v20.11.1"), 20, 200, names="{h8}")
    d.files(p, "junk", "nvm downloads", j(H, ".nvm", ".cache", "bin"), 2, 80, names="node-v{n}-linux-x64.tar.xz")
    p = "Python"
    d.files(p, "junk", "pip cache", j(C, "pip", "http-v2"), 40, 800, names="{h16}", subfolders=["{h8}"])
    d.files(p, "junk", "pip wheels", j(C, "pip", "wheels"), 10, 200, names="{h8}.whl", subfolders=["{h8}"])
    d.files(p, "junk", "uv cache", j(C, "uv", "archive-v0"), 30, 500, names="{h8}.py", subfolders=["{h16}"])
    d.files(p, "junk", "Poetry cache", j(C, "pypoetry", "artifacts"), 20, 300, names="{h8}.whl", subfolders=["{h8}"])
    d.files(p, "junk", "conda package cache", j(H, "miniconda3", "pkgs"), 50, 3500, names="{h8}-1.{i}.conda")
    d.files(p, "program", "conda environments", j(H, "miniconda3", "envs", "torch"), 40, 6000, names="{h8}.so")
    d.files(p, "program", "user packages", j(H, ".local", "lib", "python3.12", "site-packages"), 30, 300,
            names="{h8}.py", subfolders=["{h8}"])
    d.files(p, "junk", "Hugging Face model cache", j(C, "huggingface", "hub", "models--bert-base-chinese", "blobs"),
            4, 1600, names="{h16}{h16}")
    d.files(p, "junk", "PyTorch hub cache", j(C, "torch", "hub", "checkpoints"), 2, 500, names="{h8}.pth")
    d.file(p, "db", "shell history", j(H, ".ipython", "profile_default", "history.sqlite"), 2 << 20,
           head=chromium.SQLITE)
    p = ".NET"
    d.files(p, "junk", "NuGet HTTP cache", j(S, "NuGet", "v3-cache", "{h16}$ps_api.nuget.org_v3_index.json"), 30, 200,
            names="{h8}.dat")
    d.files(p, "junk", "NuGet packages", j(H, ".nuget", "packages"), 50, 2200, names="{h8}.nupkg",
            subfolders=["{h8}/1.{i2}.0"])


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


def wine_etc(d, j, H, C, **_):
    p = "Wine"
    drive = j(H, ".wine", "drive_c")
    d.files(p, "junk", "temporary files", j(drive, "users", "lin", "AppData", "Local", "Temp"), 10, 120,
            names="{h8}.tmp", age=OLD)
    d.files(p, "program", "Windows programs", j(drive, "Program Files", "Tencent", "WeChat"), 20, 400,
            names="{h8}.dll")
    d.files(p, "user", "chat data of the Windows WeChat", j(drive, "users", "lin", "Documents", "WeChat Files",
                                                            "wxid_7k2m9q4x8f1j22", "FileStorage", "File", "2024-05"),
            5, 200, names="{n}.pdf")
    d.files(p, "junk", "Wine's own downloads", j(C, "wine"), 2, 180, names="wine-mono-{n}-x86.msi")
    d.files(p, "junk", "winetricks downloads", j(C, "winetricks"), 6, 300, names="{h8}.exe", subfolders=["{h8}"])
    p = "Zoom"
    d.files(p, "junk", "logs", j(H, ".zoom", "logs"), 10, 60, names="{h8}.log")
    d.files(p, "junk", "cache", j(H, ".zoom", "data", "cache"), 10, 100, names="{h8}")
    p = "VLC"
    d.files(p, "junk", "album art", j(C, "vlc", "art", "artistalbum"), 20, 30, names="art.jpg",
            subfolders=["{h8}/{h8}"])
    p = "Flatpak"
    d.files(p, "program", "installed apps", j(H, ".local", "share", "flatpak", "repo", "objects"), 40, 3000,
            names="{h16}{h16}.file", subfolders=["{h8}"])
    p = "Sogou Pinyin"
    d.files(p, "user", "user dictionary", j(H, ".sogouinput"), 3, 20, names="{h8}.bin")
    d.files(p, "junk", "logs", j(H, ".config", "sogoupinyin", "log"), 3, 20, names="{h8}.log")


PARTS = (desktop, user_folders, chrome, edge, chromium_snap, firefox, thunderbird, wechat, qq, dingtalk, feishu,
         wemeet, wps, libreoffice, music, baidu_netdisk, steam, games, vscode, jetbrains, toolchains, electron_chat,
         wine_etc)
