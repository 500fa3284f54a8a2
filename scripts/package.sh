#!/usr/bin/env bash
# Builds the installers into packages/: Kestrune-<version>-win64.exe (NSIS)
# and Kestrune-<version>-win64.zip (the same folder, portable) for Windows,
# kestrune_<version>_<arch>.deb for Linux.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
out=$PWD/packages
mkdir -p "$out"

scripts/build-windows.sh --target kestrune kestrune-cli
cpack -G "NSIS;ZIP" --config build-win/CPackConfig.cmake -B "$out/.cpack-win" >/dev/null

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_PACKAGING=ON >/dev/null
cmake --build build --target kestrune kestrune-cli kestrune_documentation
cpack -G DEB --config build/CPackConfig.cmake -B "$out/.cpack-deb" >/dev/null

mv -f "$out"/.cpack-win/Kestrune-*-win64.exe "$out"/.cpack-win/Kestrune-*-win64.zip \
      "$out"/.cpack-deb/kestrune_*.deb "$out/"
rm -rf "$out/.cpack-win" "$out/.cpack-deb"
ls -l "$out"
