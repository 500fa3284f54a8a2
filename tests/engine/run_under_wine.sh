#!/bin/sh
# Runs the Windows test binary once under Wine, in a Wine prefix made for this
# run and removed afterwards. The prefix's Desktop, Documents and Downloads
# are empty folders of its own, never links to the Linux home
# (tests/wine/prefix.sh).
set -eu
exe=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-wine.XXXXXX")
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    "$here/../wine/prefix.sh" remove "$prefix" >/dev/null 2>&1 || true
    rm -rf "$prefix"
}
trap cleanup EXIT
"$here/../wine/prefix.sh" create "$prefix"
wine "$exe" "$@"
