#!/bin/sh
# Makes or removes a Wine prefix for tests. A new prefix links Desktop,
# Documents, Downloads, Music, Pictures and Videos to the Linux home: here
# they become empty folders inside the prefix, so nothing run in it can reach
# the home through them. A crash prints a backtrace instead of a dialog.
# Usage: prefix.sh create|remove DIR
set -eu
action=$1 prefix=$2
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
case "$action" in
    create)
        wineserver -k >/dev/null 2>&1 || true
        rm -rf "$prefix"
        wineboot -i >/dev/null 2>&1
        wineserver -w
        # Desktop, Documents, Downloads, Music, Pictures, Videos, and
        # Templates below AppData.
        find "$prefix/drive_c/users" -type l | while read -r link; do
            rm "$link"
            mkdir "$link"
        done
        if find "$prefix/drive_c/users" -type l | grep -q .; then
            echo "prefix.sh: links left in $prefix/drive_c/users" >&2
            exit 1
        fi
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        wineserver -w
        ;;
    remove)
        wineserver -k >/dev/null 2>&1 || true
        rm -rf "$prefix"
        ;;
    *) echo "usage: $0 create|remove DIR" >&2; exit 2 ;;
esac
