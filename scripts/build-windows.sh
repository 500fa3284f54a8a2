#!/usr/bin/env bash
# Cross-builds Kestrune for 64-bit Windows into build-win/: Qt for Windows
# first (scripts/build-qt-windows.sh, once per machine, then cached), then
# the engine, kestrune.exe and the tests. Extra arguments go to the build
# (for example --target kestrune).
set -euo pipefail
cd "$(dirname "$0")/.."
qt=$(scripts/build-qt-windows.sh)
# The window is asked for by name, so that a Qt that cannot be found stops the
# build instead of leaving kestrune.exe out; the installers come with it.
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt" -DKESTRUNE_BUILD_UI=ON \
    -DKESTRUNE_PACKAGING=ON -DKESTRUNE_WERROR=ON >/dev/null
cmake --build build-win "$@"
