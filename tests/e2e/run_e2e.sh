#!/usr/bin/env bash
# Runs one end-to-end scenario of e2e_driver.py in isolation: private mount and
# process namespaces (the program sees only the processes of the run), in which every system folder of the Linux catalogue that exists,
# and /home for the fixture home, is covered by a fresh tmpfs (so the run can
# never touch the real /tmp, /var/tmp, package caches or homes), with its own
# X server. The program and the driver are staged outside those folders first
# (the build may well live below /tmp or /home).
# Usage: run_e2e.sh KESTRUNE SCENARIO [SCREENSHOT_DIR]
# The wine-* scenarios (e2e_wine.py) take a folder as KESTRUNE.
set -euo pipefail

if [ "${1:-}" = --inside ]; then
    stage=$2 scenario=$3
    for folder in /home /tmp /var/tmp /var/cache/apt/archives /var/cache/lastore/archives /var/cache/dnf \
        /var/crash /var/lib/systemd/coredump; do
        if [ -d "$folder" ]; then
            mount -t tmpfs -o mode=1777 kestrune-e2e "$folder"
            : > "$folder/.kestrune-e2e-fixture"
        fi
    done
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null || true' EXIT
    export DISPLAY=$display
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    /usr/bin/python3 "$stage/e2e_driver.py" "$scenario" "$stage/kestrune" "$stage/shots"
    exit
fi

kestrune=$1 scenario=$2 shots=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
stage_root=/dev/shm
[ -d "$stage_root" ] && [ -w "$stage_root" ] || stage_root=/run
stage=$(mktemp -d "$stage_root/kestrune-e2e.XXXXXX")
trap 'rm -rf "$stage"' EXIT
# A file (the Linux program) or a folder (a Windows installation, or the
# installers).
cp -r "$kestrune" "$stage/kestrune"
cp "$here"/*.py "$here/run_e2e.sh" "$stage/"
mkdir "$stage/shots"
# The tests' own cleanup handler for the Wine runs, staged too: a build below
# /tmp is out of sight once the run's tmpfs covers it.
if [ -n "${KESTRUNE_E2E_HANDLER_DLL:-}" ]; then
    cp "$KESTRUNE_E2E_HANDLER_DLL" "$stage/test_volume_cache.dll"
    export KESTRUNE_E2E_HANDLER_DLL="$stage/test_volume_cache.dll"
fi

export KESTRUNE_E2E_OUTER_NS
KESTRUNE_E2E_OUTER_NS=$(readlink /proc/self/ns/mnt)
namespace=(unshare --mount --propagation private --pid --fork --mount-proc)
# Unprivileged: a user namespace grants the right to mount.
[ "$(id -u)" -eq 0 ] || namespace=(unshare --map-root-user --mount --propagation private --pid --fork --mount-proc)
status=0
"${namespace[@]}" "$stage/run_e2e.sh" --inside "$stage" "$scenario" || status=$?
if [ -n "$shots" ]; then
    mkdir -p "$shots"
    cp -r "$stage/shots/." "$shots/"
fi
exit "$status"
