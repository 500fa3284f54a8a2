#!/usr/bin/env bash
# Runs every benchmark: builds what it needs (build-bench/ for the engine,
# build-bench-ui/ for the window, and the Windows cross-build in
# build-bench-win/), generates trees in a temporary folder, and prints each
# measurement next to its reference and target. The output is also saved in
# bench/results/.
#
#   bench/run.sh [--files N] [--rounds R] [--clean-files N] [--clean-rounds R]
#                [--cold-rounds R] [--wine-files N] [--wine-clean-files N]
#                [--no-cold] [--no-wine] [--no-ui] [--programs N]
#
# Defaults: a tree of 1,000,000 files, 5 rounds; the clean benchmarks delete
# 100,000 files, 3 rounds; the cold-cache scans walk the main tree, 3 rounds
# (root only: they drop the system's caches); the UI benchmarks fill a card
# with the main tree and clean through the window; the Windows build walks a
# tree of 200,000 files under Wine and cleans trees of 20,000 files; the scan
# worker also runs with a Local folder of 20,000 programs to search for
# caches of programs built on Chromium. For a quick run:
# bench/run.sh --files 20000
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

files=1000000
rounds=5
clean_files=
clean_rounds=3
cold_rounds=3
wine_files=
wine_clean_files=
cold=1
wine=1
ui=1
programs=20000
while [ $# -gt 0 ]; do
    case "$1" in
        --files) files=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        --clean-files) clean_files=$2; shift 2 ;;
        --clean-rounds) clean_rounds=$2; shift 2 ;;
        --cold-rounds) cold_rounds=$2; shift 2 ;;
        --wine-files) wine_files=$2; shift 2 ;;
        --wine-clean-files) wine_clean_files=$2; shift 2 ;;
        --no-cold) cold=0; shift ;;
        --no-wine) wine=0; shift ;;
        --no-ui) ui=0; shift ;;
        --programs) programs=$2; shift 2 ;;
        *) sed -n '2,19p' "$0" >&2; exit 2 ;;
    esac
done
# Smaller trees for the slower benchmarks, never larger than the main one.
[ -n "$clean_files" ] || clean_files=$(( files < 100000 ? files : 100000 ))
[ -n "$wine_files" ] || wine_files=$(( files < 200000 ? files : 200000 ))
[ -n "$wine_clean_files" ] || wine_clean_files=$(( files < 20000 ? files : 20000 ))
if [ "$cold" -eq 1 ] && [ "$(id -u)" -ne 0 ]; then
    cold=0
    cold_note="Cold-cache scans skipped: they drop the system's caches, which needs root."
fi

# Debian packages, installed when missing, as scripts/install-deps.sh does.
packages=(cmake ninja-build g++ findutils procps gdu fd-find)
[ "$cold" -eq 1 ] && packages+=(coreutils)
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
    echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
    build-bench/bench/tree_gen "$work/tree" --files "$files"
    build-bench/bench/tree_gen "$work/Local" --programs "$programs"
    build-bench/bench/engine_bench compare "$work/tree" --work "$work" --rounds "$rounds" \
        --clean-files "$clean_files" --clean-rounds "$clean_rounds" --local "$work/Local"
    if [ "$cold" -eq 1 ]; then
        echo "Cold cache (the system's caches dropped before each side), the same tree, $cold_rounds rounds:"
        build-bench/bench/engine_bench cold "$work/tree" --rounds "$cold_rounds"
    elif [ -n "${cold_note:-}" ]; then
        echo "$cold_note"
    fi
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
        rm -rf "$work/wine-tree"
        # The clean: two identical fresh trees a round, the side that goes
        # first alternating; the medians are taken here.
        echo "Under Wine, the clean worker against a DeleteFileW loop, trees of $wine_clean_files files:"
        for round in $(seq 1 "$clean_rounds"); do
            for side in engine loop; do
                build-bench/bench/tree_gen "$work/wine-clean-$side" --files "$wine_clean_files" --seed 7 >/dev/null
            done
            order=()
            [ $((round % 2)) -eq 0 ] && order=(--loop-first)
            wine build-bench-win/bench/clean_bench_windows.exe "Z:${work//\//\\}\\wine-clean-engine" \
                "Z:${work//\//\\}\\wine-clean-loop" "${order[@]}" | tee "$work/wine-clean-$round.txt" |
                awk -v r="$round" '{ printf "  Windows clean round %d: %.3f s vs %.3f s = %.3f\n", r, $1, $2, $1 / $2 }' >&2
            rm -rf "$work/wine-clean-engine" "$work/wine-clean-loop"
        done
        cat "$work"/wine-clean-*.txt | awk '
            function median(a, n,   i, j, t) {
                for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
            }
            { n++; e[n] = $1; l[n] = $2; q[n] = $1 / $2 }
            END {
                m = median(q, n)
                printf "%-44s %8.4f s %8.4f s %8.3fx %8s  %s\n", "Windows clean worker vs DeleteFileW loop",
                       median(e, n), median(l, n), m, "<= 1.30x", m <= 1.3 ? "yes" : "NO"
            }'
    fi
    echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
} 2>&1 | grep --line-buffered -v '^wine: ' | tee "$results"
echo "Saved in $results"
