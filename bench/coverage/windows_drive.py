"""A Windows 11 system drive as a Chinese user's PC has it after a year or
two: the profile of one user with about forty programs, Windows' own
folders, a second drive with a game library.

Sizes are the real ones, in MiB (written at 1/1024, see drive.py).
"""
import win_browsers_chat
import win_games_dev
import win_office_media
import win_system


def lay_out(d, profile):
    j = d.join
    P = profile
    L, R, LL = j(P, "AppData", "Local"), j(P, "AppData", "Roaming"), j(P, "AppData", "LocalLow")
    DOC = j(P, "Documents")
    places = dict(P=P, L=L, R=R, LL=LL, DOC=DOC, PD="C:\\ProgramData", PF="C:\\Program Files",
                  PF86="C:\\Program Files (x86)", W="C:\\Windows")
    for part in PARTS:
        part(d, j, **places)


# In this order: the same seed gives the same drive.
PARTS = (win_system.windows_system, win_system.recycle_bin, win_system.user_folders, win_browsers_chat.chrome,
         win_browsers_chat.edge, win_browsers_chat.firefox, win_browsers_chat.browser_360,
         win_browsers_chat.qq_browser, win_browsers_chat.wechat3, win_browsers_chat.wechat4,
         win_browsers_chat.qq, win_browsers_chat.wxwork, win_browsers_chat.dingtalk, win_browsers_chat.feishu,
         win_browsers_chat.wemeet, win_office_media.wps, win_office_media.ms_office, win_office_media.qqmusic,
         win_office_media.cloudmusic, win_office_media.kugou, win_office_media.iqiyi,
         win_office_media.tencent_video, win_office_media.bilibili, win_office_media.baidu_netdisk,
         win_office_media.thunder, win_games_dev.steam, win_games_dev.epic, win_games_dev.wegame,
         win_games_dev.gpu_drivers, win_games_dev.vscode, win_games_dev.jetbrains, win_games_dev.go_rust,
         win_games_dev.node_python, win_office_media.adobe, win_browsers_chat.electron_chat, win_system.uwp,
         win_system.onedrive_temp)
