#!/usr/bin/env bash
# Runs one end-to-end scenario of e2e_driver.py in isolation: a private mount
# namespace in which every system folder of the Linux catalogue that exists,
# and /home for the fixture home, is covered by a fresh tmpfs (so the run can
# never touch the real /tmp, /var/tmp, package caches or homes), with its own
# X server.
# Usage: run_e2e.sh KESTRUNE SCENARIO [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${KESTRUNE_E2E_INSIDE:-}" != 1 ]; then
    export KESTRUNE_E2E_OUTER_NS
    KESTRUNE_E2E_OUTER_NS=$(readlink /proc/self/ns/mnt)
    if [ "$(id -u)" -eq 0 ]; then
        exec env KESTRUNE_E2E_INSIDE=1 unshare --mount --propagation private "$0" "$@"
    fi
    # Unprivileged: a user namespace grants the right to mount.
    exec env KESTRUNE_E2E_INSIDE=1 unshare --map-root-user --mount --propagation private "$0" "$@"
fi

for folder in /home /tmp /var/tmp /var/cache/apt/archives /var/cache/lastore/archives /var/cache/dnf; do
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

/usr/bin/python3 "$here/e2e_driver.py" "$2" "$1" "${@:3}"
