#!/usr/bin/env bash
# Measures Brolavek beside Liferea (Debian's news reader) on one Xvfb against the local
# demo portal: start-up time and memory, the refresh cycle of fifteen channels with the
# longest GUI freeze, and idle processor time with the ticker bar shown. Not a test: run
# it by hand. It installs what it needs, builds in build/ and prints a summary table.
set -euo pipefail
cd "$(dirname "$0")/.."
# What only the benchmark needs: the reader it is measured beside, a session bus for it, and
# the X damage extension's headers for the drawing watch.
bash scripts/install-deps.sh liferea dbus-daemon libxdamage-dev

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target brolavek-demo-portal bench_feeds refresh_benchmark \
  startup_probe window_watch
exec python3 scripts/benchmark.py build
