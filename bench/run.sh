#!/usr/bin/env bash
# Runs every benchmark: builds what it needs (build-bench/ for the engine,
# build-bench-ui/ for the window, and the Windows cross-build in
# build-bench-win/), generates trees in a temporary folder, and prints each
# measurement next to its reference and target. The output is also saved in
# bench/results/.
#
#   bench/run.sh [--files N] [--rounds R] [--clean-files N] [--clean-rounds R]
#                [--wine-files N] [--no-wine] [--no-ui]
#
# Defaults: a tree of 1,000,000 files, 5 rounds; the clean benchmarks delete
# 100,000 files, 3 rounds; the UI benchmarks fill a card with the main tree
# and clean through the window; the Windows build walks a tree of 200,000
# files under Wine. For a quick run: bench/run.sh --files 20000
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

files=1000000
rounds=5
clean_files=
clean_rounds=3
wine_files=
wine=1
ui=1
while [ $# -gt 0 ]; do
    case "$1" in
        --files) files=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        --clean-files) clean_files=$2; shift 2 ;;
        --clean-rounds) clean_rounds=$2; shift 2 ;;
        --wine-files) wine_files=$2; shift 2 ;;
        --no-wine) wine=0; shift ;;
        --no-ui) ui=0; shift ;;
        *) sed -n '2,14p' "$0" >&2; exit 2 ;;
    esac
done
# Smaller trees for the slower benchmarks, never larger than the main one.
[ -n "$clean_files" ] || clean_files=$(( files < 100000 ? files : 100000 ))
[ -n "$wine_files" ] || wine_files=$(( files < 200000 ? files : 200000 ))

# Debian packages, installed when missing, as scripts/install-deps.sh does.
packages=(cmake ninja-build g++ findutils procps)
[ "$wine" -eq 1 ] && packages+=(g++-mingw-w64-x86-64-posix wine wine64)
[ "$ui" -eq 1 ] && packages+=(qt6-base-dev fonts-noto-cjk fonts-noto-color-emoji)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

echo "Building..."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BUILD_UI=OFF \
    -DKESTRUNE_BUILD_TESTS=OFF -DKESTRUNE_BUILD_BENCH=ON >/dev/null
cmake --build build-bench >/dev/null
if [ "$ui" -eq 1 ]; then
    cmake -S . -B build-bench-ui -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BUILD_UI=ON \
        -DKESTRUNE_BUILD_TESTS=OFF -DKESTRUNE_BUILD_BENCH=ON >/dev/null
    cmake --build build-bench-ui --target ui_bench >/dev/null
fi
if [ "$wine" -eq 1 ]; then
    cmake -S . -B build-bench-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
        -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BUILD_TESTS=OFF -DKESTRUNE_BUILD_BENCH=ON >/dev/null
    cmake --build build-bench-win >/dev/null
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-bench.XXXXXX")
cleanup() {
    if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p bench/results
results=bench/results/$(date +%Y%m%d-%H%M%S).txt
{
    echo "Kestrune benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?')"
    echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), kernel $(uname -r)"
    echo "trees in $work ($(findmnt -no FSTYPE,SOURCE -T "$work" 2>/dev/null || echo '?')); $files files; $rounds rounds"
    build-bench/bench/tree_gen "$work/tree" --files "$files"
    build-bench/bench/engine_bench compare "$work/tree" --work "$work" --rounds "$rounds" \
        --clean-files "$clean_files" --clean-rounds "$clean_rounds"
    if [ "$ui" -eq 1 ]; then
        echo "The window (Qt platform: ${QT_QPA_PLATFORM:-offscreen}), on the same tree:"
        build-bench-ui/bench/ui/ui_bench compare "$work/tree" --work "$work" --rounds "$rounds" \
            --clean-files "$clean_files" --clean-rounds "$clean_rounds"
    fi
    if [ "$wine" -eq 1 ]; then
        export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
        echo "Under Wine ($(wine --version)), a tree of $wine_files files:"
        build-bench/bench/tree_gen "$work/wine-tree" --files "$wine_files" --seed 3
        wine build-bench-win/bench/scan_bench_windows.exe "Z:${work//\//\\}\\wine-tree" --rounds "$rounds"
    fi
} 2>&1 | grep --line-buffered -v '^wine: ' | tee "$results"
echo "Saved in $results"
