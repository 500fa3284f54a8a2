#!/usr/bin/env bash
# Runs the engine and UI tests natively under the sanitizers: with
# AddressSanitizer and UndefinedBehaviorSanitizer every engine test (also as
# the unprivileged user) and every UI test; with ThreadSanitizer the tests
# that CMake labels "threads" (those that run the engine's walk, scan and
# clean on several threads, the task queue's, and the file list's, whose long
# lists are sorted on several threads). Only those test programs are built,
# each variant in its own build folder. Called by scripts/test.sh, whose
# release build leaves these test programs to this one.
#
#   scripts/sanitize.sh          builds, then runs the tests
#   scripts/sanitize.sh build    only builds them
#   scripts/sanitize.sh test     only runs them (after a build)
set -euo pipefail
cd "$(dirname "$0")/.."
step=${1:-all}

configure() {
    cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRUNE_WERROR=ON \
        -DKESTRUNE_BUILD_BENCH=OFF -DKESTRUNE_SANITIZE="$2" >/dev/null
}

if [ "$step" != test ]; then
    configure build-asan address,undefined
    cmake --build build-asan --target engine_tests ui_tests
    configure build-tsan thread
    cmake --build build-tsan --target thread_tests
fi
[ "$step" != build ] || exit 0

ASAN_OPTIONS=detect_stack_use_after_return=1:strict_init_order=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j2 -L 'engine|ui'

# Qt itself is not instrumented, so ThreadSanitizer does not see its locks.
# The tasks reach the UI thread through the queue's own atomics, which it does
# see; the suppressions (tests/tsan.supp) are for QtTest's own watchdog
# thread, inside Qt.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
ctest --test-dir build-tsan --output-on-failure -j2 -L threads --no-tests=error
