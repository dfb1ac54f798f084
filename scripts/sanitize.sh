#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/) and runs the whole suite there. Any report fails the run. Only leaks
# that the desktop libraries make on their own are suppressed, named as narrowly as their
# stacks allow (tests/sanitize/lsan.supp); the project's own are not, even in the callbacks
# that GTK and WebKit call (tests/sanitize/leakcheck_test). The window tests run without the
# accessibility bridge (tests/gui/support/GuiTestMain.cpp), so the run is the same whether a
# session bus runs or not.
# Usage: bash scripts/sanitize.sh [ctest arguments, e.g. -R parser]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests

cmake -S . -B build-sanitize -DBROLAVEK_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-sanitize -j"$(nproc)"

here="$(pwd)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=${here}/tests/sanitize/lsan.supp:print_suppressions=0"
# The window tests and the programs they start add fast_unwind_on_malloc=0 (CMake sets it
# for them): GTK and the libraries below it keep no frame pointers, so a fast stack ends at
# their first frame, short of the function that a suppression names. Unwinding in full
# slows allocation more than tenfold, too much for the core's tests, which run no toolkit
# code; the window tests get more time instead.
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" "$@"
