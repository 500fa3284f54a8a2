#!/usr/bin/env bash
# Installs the Debian packages a task needs, when any is missing.
# Usage: install-deps.sh run|package|test|bench
# Non-interactive and idempotent: with everything present it installs nothing.
set -euo pipefail

# lupdate and lrelease (qt6-tools-dev, qt6-l10n-tools) make the window's
# translations; qt6-translations-l10n has Qt's own Chinese catalogue that the
# program carries, for both builds.
run_packages=(cmake ninja-build g++ qt6-base-dev fonts-noto-cjk fonts-noto-color-emoji libcli11-dev
              nlohmann-json3-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
# Qt for Windows is cross-built from Debian's own source package of the host's
# Qt version (scripts/build-qt-windows.sh); the installers need NSIS, the icon
# rsvg-convert and ImageMagick, the .deb dpkg-dev, its manual pages help2man
# (with the Chinese locale's sources from locales) and its changelog Python.
package_packages=("${run_packages[@]}" qt6-base-dev-tools g++-mingw-w64-x86-64-posix xz-utils
                  debian-archive-keyring nsis librsvg2-bin imagemagick dpkg-dev help2man locales
                  python3)
test_packages=("${package_packages[@]}" googletest libgtest-dev wine wine64
               xvfb xauth xdotool x11-utils xclip util-linux procps python3 python3-xlib
               desktop-file-utils appstream lintian unzip clang-format ccache clang-tidy clazy)
bench_packages=("${test_packages[@]}" findutils time gdu)

case "${1:-}" in
    run) wanted=("${run_packages[@]}") ;;
    package) wanted=("${package_packages[@]}") ;;
    test) wanted=("${test_packages[@]}") ;;
    bench) wanted=("${bench_packages[@]}") ;;
    *) echo "usage: $0 run|package|test|bench" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
