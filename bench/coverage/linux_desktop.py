"""The desktop's own folders, the user's folders, the trash, the temporary
folder and Wine and the smaller programs of a Linux home.
"""
import chromium
from drive import NEW, OLD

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
