#!/usr/bin/env bash
# Fills a fixture home folder with files in the folders of the Linux catalogue.
# Usage: make_fixture_home.sh HOME_DIR [TMP_DIR]
# Prints nothing; every file has fixed contents and size.
set -euo pipefail
home=$1
tmp=${2:-$home/tmp}

put() {  # put PATH SIZE
    mkdir -p "$(dirname "$1")"
    head -c "$2" /dev/zero | tr '\0' 'k' > "$1"
}

chrome=$home/.cache/google-chrome/Default/Cache/Cache_Data
for i in $(seq 1 40); do put "$chrome/f_$(printf '%06x' "$i")" $((i * 3072)); done
put "$chrome/index" 24576
put "$home/.cache/chromium/Default/Cache/Cache_Data/data_0" 8192
firefox=$home/.cache/mozilla/firefox/abcd.default-release/cache2
for i in 1 2 3 4 5 6; do put "$firefox/entries/E$i$i$i$i$i" $((i * 10000)); done
put "$firefox/index" 1024

for i in 1 2 3 4 5; do put "$home/.cache/thumbnails/large/thumb$i.png" $((i * 20000)); done
put "$home/.cache/vlc/art/artistalbum/cover.jpg" 65536

put "$home/.config/QQ/Cache/Cache_Data/qq_0" 40000
put "$home/.config/QQ/GPUCache/data_1" 8192
put "$home/.cache/LarkShell/cache/lark.bin" 300000
put "$home/.config/DingTalk/log/dingtalk.log" 12345

put "$home/.local/share/Kingsoft/office6/data/backup/报告.docx.bak" 45000
put "$home/.config/libreoffice/4/user/backup/draft_autosave.tmp" 3000
put "$home/.config/libreoffice/4/user/backup/keep.odt" 3000

downloads=$home/Downloads
put "$downloads/安装包.deb" 2500000
put "$downloads/年度报告.pdf" 734003
put "$downloads/photos/IMG_0001.jpg" 1200000
put "$downloads/photos/IMG_0002.jpg" 1100000
put "$downloads/readonly-notes.txt" 2048
chmod 0444 "$downloads/readonly-notes.txt"
put "$home/baidunetdiskdownload/电影.mkv" 5242880

put "$home/.local/share/Trash/files/old-draft.txt" 5000
put "$home/.local/share/Trash/info/old-draft.txt.trashinfo" 80

put "$tmp/build-1234.log" 20480
put "$tmp/session.tmp" 4096
put "$tmp/cache/app.TMP" 8192
put "$tmp/not-junk.txt" 100

# Files of the home that no catalogue folder holds: they must never be offered.
put "$home/Documents/论文.docx" 50000
put "$home/.config/app/settings.log" 300
