#!/usr/bin/env bash
# Saves screenshots of the real window (Xvfb, 1600 × 1000) into screenshots/:
# start-up, after a scan of a fixture home with a card opened and rows
# checked, that card's list sorted by size, the warning that a program behind
# the checked files is running, the clean's question and result boxes (the
# result also with the details of the files that could not be deleted), the
# About dialog, and after a refresh. The fixture home is temporary; the system folders of the
# catalogue (/var/tmp, package caches) are only read, never cleaned: the tour
# checks files of the fixture home only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target kestrune_screenshot_tour
fixture=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-home.XXXXXX")
trap 'chmod -R u+w "$fixture"; rm -rf "$fixture"' EXIT
/usr/bin/python3 tests/e2e/e2e_driver.py make-fixture "$fixture" "$fixture/tmp"
mkdir -p screenshots
HOME="$fixture" TMPDIR="$fixture/tmp" XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME= \
    xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/e2e/kestrune_screenshot_tour "$PWD/screenshots"
ls screenshots
