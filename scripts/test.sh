#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: the engine
# natively, as an unprivileged user and (cross-built for Windows) under Wine,
# the UI offscreen, and the whole program in a real X server; then the engine
# and UI tests again under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_WERROR=ON >/dev/null
cmake --build build-win

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_WERROR=ON \
    -DKESTRUNE_WINDOWS_TESTS="$PWD/build-win/tests/engine/engine_tests.exe" >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure

# The sanitizer builds: only the test programs they run, each in its own
# build folder.
scripts/sanitize.sh
