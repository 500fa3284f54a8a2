#!/usr/bin/env bash
# Saves screenshots of the real window (Xvfb, 1600 × 1000) into screenshots/:
# start-up, after a scan of a fixture home with a card opened and rows
# checked, that card's list sorted by size, the warning that a program behind
# the checked files is running, the clean's question and result boxes (the
# result also with the details of the files that could not be deleted), the
# About dialog, and after a refresh; before that, the window as the keyboard
# leaves it (focus-*.png: the focus ring on a button, in a list with a row
# checked by Space, on a card's box; About), the same under a dark desktop
# palette (dark-*.png) and at scale 2 on a 1920 × 1080 screen (scale2-*.png).
# The fixture home is temporary; the system folders of the
# catalogue (/var/tmp, package caches) are only read, never cleaned: the tour
# checks files of the fixture home only. Then the same for the Windows build
# under Wine (windows-*.png), from the end-to-end run of kestrune.exe on its
# fixture prefix (tests/e2e/e2e_wine.py): start-up, after a scan, the question
# for one checked category, the result, the About dialog.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target kestrune_screenshot_tour
fixture=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-home.XXXXXX")
trap 'chmod -R u+w "$fixture"; rm -rf "$fixture"' EXIT
/usr/bin/python3 tests/e2e/e2e_driver.py make-fixture "$fixture" "$fixture/tmp"
mkdir -p screenshots
tour() {
    HOME="$fixture" TMPDIR="$fixture/tmp" XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME= "$@"
}
tour xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/e2e/kestrune_screenshot_tour "$PWD/screenshots" --looks focus
tour xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/e2e/kestrune_screenshot_tour "$PWD/screenshots" \
    --looks dark --dark
tour env QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 1920x1080x24" build/tests/e2e/kestrune_screenshot_tour \
    "$PWD/screenshots" --looks scale2
tour xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/e2e/kestrune_screenshot_tour "$PWD/screenshots"

scripts/build-windows.sh --target kestrune kestrune-cli
windows=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-windows.XXXXXX")
trap 'chmod -R u+w "$fixture"; rm -rf "$fixture" "$windows"' EXIT
cmake --install build-win --prefix "$windows/kestrune" >/dev/null
tests/e2e/run_e2e.sh "$windows/kestrune" wine-clean "$windows/shots"
for shot in "$windows"/shots/wine-[0-9]*.png; do
    name=$(basename "$shot")
    cp "$shot" "screenshots/windows-${name#wine-}"
done
ls screenshots
