"""The games and the developer tools of a Linux home.
"""
import chromium
import steam_files
import vscode_files
from drive import OLD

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
    steam_files.write_records(d, p, base, [(base, ["730", "570"]), (j(DATA, "SteamLibrary"), ["1245620"])])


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
    vscode_files.user_data(d, j, j(CF, "Code"), H, True)
    d.files("VS Code", "junk", "C++ IntelliSense cache", j(C, "vscode-cpptools", "ipch", "{h16}"), 6, 600,
            names="{h16}.ipch")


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
