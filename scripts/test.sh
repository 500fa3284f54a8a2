#!/usr/bin/env bash
# Builds everything with warnings as errors, runs the static analysis
# (clang-tidy, clazy) and every test: the engine natively (under the
# sanitizers), as an unprivileged user and (cross-built for Windows) under
# Wine, the UI offscreen (under the sanitizers) and under Wine, the whole
# program in a real X server natively and under Wine, the command-line
# program natively and under Wine, and the installers of both.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
phase() { echo "== $1 (at $((SECONDS - started)) s)"; }
scripts/install-deps.sh test

# Every build goes through ccache, kept beside the cached Qt for Windows:
# after the first run on a machine only what changed is compiled again.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kestrune/ccache}" CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-4G}"
# The precompiled headers go into the cache like any object: ccache needs
# these to look inside them (no source here reads __DATE__ or __TIME__).
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Qt's test library hands every test the absolute path of its source and
# build folders, which only QFINDTESTDATA reads (no test here does): without
# this, a clone in another folder would compile every UI test again.
export CCACHE_IGNOREOPTIONS='-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*'

# Every C++ file as clang-format writes it (.clang-format).
phase "format check"
scripts/check-format.sh

# Windows: Qt for Windows (cross-built once per machine, then cached), the
# engine tests, kestrune.exe and its tests.
phase "Windows build"
scripts/build-windows.sh

# The native release build: the program, kestrune-cli and their tests, the
# end-to-end runs and the .deb. The engine and UI test programs are built and
# run by the sanitizer build below (and optimized, with warnings as errors,
# by the Windows build above); the benchmarks by bench/run.sh. An install or
# a package then takes what is built instead of building everything first.
# The Windows builds of the engine tests and of kestrune-cli (program and unit
# tests) are tested under Wine from this build's test list.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_WERROR=ON -DKESTRUNE_BUILD_BENCH=OFF \
    -DKESTRUNE_PACKAGING=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DKESTRUNE_WINDOWS_TESTS="$PWD/build-win/tests/engine/engine_tests.exe" \
    -DKESTRUNE_WINDOWS_CLI="$PWD/build-win/cli/kestrune-cli.exe" \
    -DKESTRUNE_WINDOWS_CLI_TESTS="$PWD/build-win/tests/cli/cli_unit_tests.exe" >/dev/null

phase "native build"
cmake --build build --target kestrune kestrune-cli kestrune_documentation cli_unit_tests
# The sanitizer builds (below) compile in the background at the lowest
# priority while the tests run: those mostly wait for Wine and the X server,
# and get the processors first whenever they want them.
sanitize_log=build/sanitize-build.log
nice -n 19 scripts/sanitize.sh build >"$sanitize_log" 2>&1 &
sanitize_build=$!
# The static analysis likewise: about 4 processor-minutes, none of it waiting.
analysis_log=build/static-analysis.log
nice -n 19 scripts/static-analysis.sh >"$analysis_log" 2>&1 &
analysis=$!
kill_tree() {
    local child
    for child in $(pgrep -P "$1"); do kill_tree "$child"; done
    kill "$1" 2>/dev/null || true
}
trap 'kill_tree $sanitize_build; kill_tree $analysis' EXIT

phase "native tests"
ctest --test-dir build --output-on-failure -j2 -LE 'engine|ui'

# The Windows build under Wine: the UI tests, kestrune.exe end to end, the
# installer and the portable .zip.
phase "Windows tests"
ctest --test-dir build-win --output-on-failure --no-tests=error -j2

# The sanitizer builds: the engine and UI tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded ones with ThreadSanitizer; only the
# test programs they run, each in its own build folder.
phase "static analysis (rest)"
wait $analysis || { tail -n 80 "$analysis_log"; exit 1; }
phase "sanitizer builds (rest) and tests"
wait $sanitize_build || { tail -n 60 "$sanitize_log"; exit 1; }
trap - EXIT
scripts/sanitize.sh test
phase "all passed"
