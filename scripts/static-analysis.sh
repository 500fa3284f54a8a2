#!/usr/bin/env bash
# The static analysis: clang-tidy (checks in .clang-tidy) over the engine,
# kestrune-cli and the window, and clazy over the window's sources. Any
# finding fails. It needs a compile database, not a build: build-tidy/ is
# configured without precompiled headers (GCC's are of no use to clang) and
# only moc runs there. Both tools run on every processor.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BUILD_TESTS=OFF \
    -DKESTRUNE_BUILD_BENCH=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
cmake --build build-tidy --target kestrune_ui_autogen >/dev/null

status=0
# -Wno-unknown-warning-option: the database is GCC's, and clang reads it.
if ! run-clang-tidy -j "$jobs" -p build-tidy -quiet -extra-arg=-Wno-unknown-warning-option \
    "^$root/(engine|cli|ui)/" >build-tidy/clang-tidy.log 2>&1; then
    grep -E -A3 'error:|warning:' build-tidy/clang-tidy.log | grep -v '^clang-tidy' >&2 || cat build-tidy/clang-tidy.log >&2
    echo "clang-tidy: findings above (build-tidy/clang-tidy.log)" >&2
    status=1
fi

# clazy's default checks (level 1), in the window's sources and headers.
git ls-files 'ui/*.cpp' | xargs -P "$jobs" -n 2 clazy-standalone -p build-tidy --checks=level1 \
    --header-filter="^$root/ui/" >build-tidy/clazy.log 2>&1 || status=1
if grep -E -A3 'warning:|error:' build-tidy/clazy.log >&2; then
    echo "clazy: findings above (build-tidy/clazy.log)" >&2
    status=1
fi
[ "$status" -eq 0 ] && echo "static analysis: clang-tidy and clazy found nothing"
exit "$status"
