"""VS Code's user-data folder, the same on both systems."""

import chromium


def user_data(d, j, base, extensions_home, simple_cache):
    """VS Code's folder `base` (an Electron program's), and its extensions
    below `extensions_home`/.vscode."""
    p = "VS Code"
    chromium.electron_app(d, p, base, simple_cache, http_mib=80, code_mib=60, site_mib=30)
    d.files(p, "junk", "compiled code cache", j(base, "CachedData", "{h16}{h16}"), 20, 200, names="{h16}.code")
    d.files(p, "junk", "logs", j(base, "logs", "20240520T140000"), 20, 60, names="{h8}.log", subfolders=["window1",
                                                                                                       "exthost"])
    d.files(p, "junk", "downloaded extension packages", j(base, "CachedExtensionVSIXs"), 6, 300, names="{h8}.vsix")
    d.files(p, "user", "settings", j(base, "User"), 2, 0.1, names="{ext}", exts=("settings.json", "keybindings.json"))
    d.files(p, "db", "editor state", j(base, "User", "globalStorage"), 1, 20, names="state.vscdb")
    d.files(p, "db", "workspace state", j(base, "User", "workspaceStorage", "{h16}{h16}"), 1, 5, names="state.vscdb")
    d.files(p, "program", "extensions", j(extensions_home, ".vscode", "extensions"), 30, 900, names="{h8}.js",
            subfolders=["ms-python.python-2024.{i2}.0"])
