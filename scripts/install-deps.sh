#!/usr/bin/env bash
# Installs the Debian packages a task needs, when any is missing.
# Usage: install-deps.sh run|test|bench
# Non-interactive and idempotent: with everything present it installs nothing.
set -euo pipefail

run_packages=(cmake ninja-build g++ qt6-base-dev fonts-noto-cjk fonts-noto-color-emoji)
test_packages=("${run_packages[@]}" googletest libgtest-dev g++-mingw-w64-x86-64-posix wine wine64
               xvfb xauth xdotool x11-utils imagemagick util-linux procps python3 python3-xlib)
bench_packages=("${test_packages[@]}" hyperfine findutils gdu)

case "${1:-}" in
    run) wanted=("${run_packages[@]}") ;;
    test) wanted=("${test_packages[@]}") ;;
    bench) wanted=("${bench_packages[@]}") ;;
    *) echo "usage: $0 run|test|bench" >&2; exit 2 ;;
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
