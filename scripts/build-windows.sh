#!/usr/bin/env bash
# Cross-builds Kestrune for 64-bit Windows into build-win/: Qt for Windows
# first (scripts/build-qt-windows.sh, once per machine, then cached), then
# the engine, kestrune.exe and the tests. Extra arguments go to the build
# (for example --target kestrune).
set -euo pipefail
cd "$(dirname "$0")/.."
qt=$(scripts/build-qt-windows.sh)
# The UI is asked for by name: a build folder configured before Qt was there
# keeps the UI switched off otherwise, and the linker flags of an older
# toolchain file that linked every program statically.
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt" -DKESTRUNE_BUILD_UI=ON \
    -DKESTRUNE_PACKAGING=ON -DKESTRUNE_WERROR=ON -DCMAKE_EXE_LINKER_FLAGS= >/dev/null
cmake --build build-win "$@"
