#!/bin/sh
# Runs a test binary as an unprivileged user: as root through setpriv (user
# nobody), otherwise as the current user, who is unprivileged already. The
# tests fail rather than skip when they find themselves privileged here.
set -eu
if [ "$(id -u)" -eq 0 ]; then
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env -- env TMPDIR=/tmp KESTRUNE_UNPRIVILEGED_RUN=1 "$@"
fi
KESTRUNE_UNPRIVILEGED_RUN=1 exec "$@"
