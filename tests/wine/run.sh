#!/bin/sh
# Runs a Windows test program under Wine in the prefix KESTRUNE_WINE_PREFIX
# (made by prefix.sh), finding DLLs in the folders of KESTRUNE_WINE_DLL_PATH
# (Linux folders, separated by ':'). Wine hides QT_* variables from Windows
# programs (they would be the Linux Qt's settings); each one given here is
# passed on through Wine's WINEQT_* names.
# Usage: run.sh PROGRAM.exe [ARGS...]
set -eu
: "${KESTRUNE_WINE_PREFIX:?the Wine prefix to run in}"
export WINEPREFIX="$KESTRUNE_WINE_PREFIX" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Qt writes its messages (and QtTest its results) to the debugger otherwise.
export WINEQT_FORCE_STDERR_LOGGING=1
for variable in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$variable=\"\$$variable\""
done
path=
old_ifs=$IFS
IFS=:
for folder in ${KESTRUNE_WINE_DLL_PATH:-}; do
    # Wine's Z: drive is the Linux root.
    path="$path${path:+;}Z:$(printf '%s' "$folder" | tr / '\\')"
done
IFS=$old_ifs
export WINEPATH="$path"
exec wine "$@"
