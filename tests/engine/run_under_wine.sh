#!/bin/sh
# Runs the Windows test binary once under Wine, in a Wine prefix made for this
# run and removed afterwards.
set -eu
exe=$1
shift
prefix=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-wine.XXXXXX")
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$prefix"
}
trap cleanup EXIT
wine "$exe" "$@"
