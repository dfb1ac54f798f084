#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/) and runs the whole suite there. Any report fails the run. Leaks that
# GTK, GLib, WebKit and the other desktop libraries keep for the life of the process are
# suppressed (tests/sanitize/lsan.supp); the project's own are not.
# Usage: bash scripts/sanitize.sh [ctest arguments, e.g. -R parser]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

cmake -S . -B build-sanitize -DBROLAVEK_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-sanitize -j"$(nproc)"

here="$(pwd)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=${here}/tests/sanitize/lsan.supp:print_suppressions=0"
# The suite runs slower under the sanitizers; its window tests get more time.
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" --timeout 900 "$@"
