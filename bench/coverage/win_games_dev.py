"""The game launchers, the graphics drivers and the developer tools of a
Windows drive.
"""
import chromium
import steam_files
import vscode_files
from drive import OLD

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
    steam_files.write_records(d, p, base, [(base, ["730", "570"]), ("D:\\SteamLibrary", ["1245620"])])
    d.registry.append(("HKCU\\Software\\Valve\\Steam", "SteamPath", "c:/program files (x86)/steam"))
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
    vscode_files.user_data(d, j, base, P, False)
    d.files(p, "user", "unsaved editors", j(base, "Backups", "{h16}", "file"), 3, 1, names="{h8}")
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
