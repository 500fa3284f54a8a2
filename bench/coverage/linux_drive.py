"""A Linux desktop home (Ubuntu or Deepin with GNOME) as a Chinese user's
has it after a year or two: about forty programs as deb, snap, Flatpak and
AppImage, a temporary folder, and a second disk with a game library.

Sizes are the real ones, in MiB (written at 1/1024, see drive.py).
"""
import linux_apps
import linux_desktop
import linux_games_dev


def lay_out(d, home, tmp, data):
    j = d.join
    places = dict(H=home, C=j(home, ".cache"), CF=j(home, ".config"), S=j(home, ".local", "share"),
                  V=j(home, ".var", "app"), T=tmp, DATA=data, DOC=j(home, "Documents"))
    for part in PARTS:
        part(d, j, **places)


# In this order: the same seed gives the same drive.
PARTS = (linux_desktop.desktop, linux_desktop.user_folders, linux_apps.chrome, linux_apps.edge,
         linux_apps.chromium_snap, linux_apps.firefox, linux_apps.thunderbird, linux_apps.wechat,
         linux_apps.qq, linux_apps.dingtalk, linux_apps.feishu, linux_apps.wemeet, linux_apps.wps,
         linux_apps.libreoffice, linux_apps.music, linux_apps.baidu_netdisk, linux_games_dev.steam,
         linux_games_dev.games, linux_games_dev.vscode, linux_games_dev.jetbrains, linux_games_dev.toolchains,
         linux_apps.electron_chat, linux_desktop.wine_etc)
