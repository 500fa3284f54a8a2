#!/usr/bin/env bash
# kestrune-cli on a large tree: `scan --files --json` hands out its file list
# as JSON Lines while it walks, in bounded memory, at about the speed of the
# plain scan.
#
#   bench/cli_bench.sh [--files N] [--rounds R] [--build DIR]
#
# Builds kestrune-cli and tree_gen (in build-bench-cli/ unless --build names
# a configured build folder with the benchmarks on), generates a tree of N
# files (default 1,000,000) as the download folder of a fixture home, and
# times, alternating which goes first, R rounds (default 5) of
#   plain:     kestrune-cli scan --category other_software --json
#   streaming: kestrune-cli scan --category other_software --files --json
# with output to /dev/null, each a fresh process measured by /usr/bin/time
# (wall clock and peak resident set). Prints the medians, the median of the
# per-round ratios and the peak resident sets. Targets: streaming peak
# resident set under 50 MB, time within 1.3x of the plain scan.
set -euo pipefail
cd "$(dirname "$0")/.."

files=1000000
rounds=5
build=build-bench-cli
while [ $# -gt 0 ]; do
    case "$1" in
        --files) files=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        *) sed -n '2,18p' "$0" >&2; exit 2 ;;
    esac
done

scripts/install-deps.sh bench
if [ "$build" = build-bench-cli ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BUILD_UI=OFF \
        -DKESTRUNE_BUILD_TESTS=OFF -DKESTRUNE_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" --target kestrune-cli tree_gen >/dev/null
cli=$PWD/$build/cli/kestrune-cli

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-cli-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/tmp"
"$build/bench/tree_gen" "$work/home/Downloads" --files "$files"
# Only the fixture home: the catalogue's user folders all lie inside it.
fixture_env=(env -i PATH="$PATH" LANG=C.UTF-8 HOME="$work/home" TMPDIR="$work/tmp")
plain=("$cli" scan --category other_software --json)
streaming=("$cli" scan --category other_software --files --json)

# Untimed first runs warm the caches; they also check that every file is
# listed, one line each, besides a category line and a total line.
"${fixture_env[@]}" "${plain[@]}" >/dev/null
lines=$("${fixture_env[@]}" "${streaming[@]}" | wc -l)
if [ "$lines" -ne $((files + 2)) ]; then
    echo "streaming scan gave $lines lines, expected $((files + 2))" >&2
    exit 1
fi

measure() {  # prints "seconds peak_kb"
    "${fixture_env[@]}" /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null
    cat "$work/time"
}

echo "kestrune-cli, $files files, $rounds rounds, commit $(git rev-parse --short HEAD 2>/dev/null || echo '?'), load $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$work/rounds"
for ((round = 1; round <= rounds; round++)); do
    if ((round % 2)); then
        read -r pt pm < <(measure "${plain[@]}")
        read -r st sm < <(measure "${streaming[@]}")
    else
        read -r st sm < <(measure "${streaming[@]}")
        read -r pt pm < <(measure "${plain[@]}")
    fi
    echo "$pt $pm $st $sm" >>"$work/rounds"
    printf 'round %d: plain %ss %d MB, streaming %ss %d MB\n' "$round" "$pt" $((pm / 1024)) "$st" $((sm / 1024))
done
python3 - "$work/rounds" <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
plain_t, plain_m, stream_t, stream_m = (statistics.median(c) for c in zip(*rows))
ratio = statistics.median(r[2] / r[0] for r in rows)
peak = max(r[3] for r in rows) / 1024
print(f"plain scan      median {plain_t:.3f} s, peak resident {plain_m / 1024:.1f} MB")
print(f"streaming scan  median {stream_t:.3f} s, peak resident {stream_m / 1024:.1f} MB (largest {peak:.1f} MB)")
print(f"time ratio (median of rounds) {ratio:.2f}x  target <= 1.3x: {'met' if ratio <= 1.3 else 'NOT met'}")
print(f"streaming peak resident {peak:.1f} MB  target < 50 MB: {'met' if peak < 50 else 'NOT met'}")
PY
