#!/usr/bin/env bash
# The space count of kestrune-cli usage beside gdu and du on the same tree:
# wall time and peak memory, warm (the tree's folders and inodes in memory)
# and cold (the system's caches dropped before every run; root only).
#
#   bench/usage_bench.sh KESTRUNE_CLI TREE [--rounds R] [--cold-rounds R] [--no-cold]
#
# TREE is any folder (bench/tree_gen makes one). Prints per tool the median
# time, its ratio to gdu's, the peak resident memory and that memory divided
# by the files counted.
set -euo pipefail
cli=$1 tree=$2
shift 2
rounds=5 cold_rounds=3 cold=1
while [ $# -gt 0 ]; do
    case $1 in
        --rounds) rounds=$2; shift 2 ;;
        --cold-rounds) cold_rounds=$2; shift 2 ;;
        --no-cold) cold=0; shift ;;
        *) echo "usage: $0 KESTRUNE_CLI TREE [--rounds R] [--cold-rounds R] [--no-cold]" >&2; exit 2 ;;
    esac
done
command -v gdu >/dev/null || { echo "gdu is missing (apt-get install gdu)" >&2; exit 1; }
if [ "$cold" -eq 1 ] && [ "$(id -u)" -ne 0 ]; then
    echo "cold runs skipped: dropping the caches needs root" >&2
    cold=0
fi
files=$("$cli" usage "$tree" --json --top 1 | python3 -c 'import json,sys; print(json.load(sys.stdin)["files"])')
echo "tree: $tree, $files files (as kestrune-cli counts them)"

# One run: "seconds peak-kilobytes".
measure() {
    /usr/bin/time -f '%e %M' -o "$stamp" "$@" >/dev/null 2>&1 || true
    tail -1 "$stamp"
}
stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

run_side() {
    local label=$1 n=$2 drop=$3
    shift 3
    local times=() peaks=()
    for _ in $(seq "$n"); do
        if [ "$drop" -eq 1 ]; then sync; echo 3 > /proc/sys/vm/drop_caches; fi
        read -r t m < <(measure "$@")
        times+=("$t")
        peaks+=("$m")
    done
    local t m
    t=$(printf '%s\n' "${times[@]}" | median)
    m=$(printf '%s\n' "${peaks[@]}" | median)
    echo "$label $t $m"
}

report() {
    local kind=$1 n=$2 drop=$3
    local rows=()
    # Warm-up: the first warm run reads the tree into memory.
    [ "$drop" -eq 0 ] && "$cli" usage "$tree" --json >/dev/null
    rows+=("$(run_side kestrune-cli "$n" "$drop" "$cli" usage "$tree" --json)")
    rows+=("$(run_side gdu-n "$n" "$drop" gdu -n "$tree")")
    rows+=("$(run_side du-s "$n" "$drop" du -s "$tree")")
    local gdu_time
    gdu_time=$(printf '%s\n' "${rows[@]}" | awk '$1 == "gdu-n" {print $2}')
    echo "$kind ($n rounds, medians):"
    printf '  %-12s %8s %8s %10s %8s\n' tool seconds "÷ gdu" "peak MiB" "B/file"
    for row in "${rows[@]}"; do
        read -r label t m <<<"$row"
        awk -v l="$label" -v t="$t" -v g="$gdu_time" -v m="$m" -v f="$files" \
            'BEGIN {printf "  %-12s %8.3f %8.2f %10.1f %8.1f\n", l, t, (g > 0 ? t / g : 0), m / 1024, m * 1024 / f}'
    done
}

report warm "$rounds" 0
[ "$cold" -eq 1 ] && report cold "$cold_rounds" 1
exit 0
