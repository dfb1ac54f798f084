#!/usr/bin/env bash
# Measures Brolavek beside Liferea (Debian's news reader) on one Xvfb under openbox against
# the local demo portal: start-up, memory before and after the first pop-up notice, idle
# processor time, and the refresh cycle of fifteen channels with the longest GUI freeze.
# Not a test: run it by hand. It installs what it needs, builds in build/ and prints a
# summary table; its last lines say whether the main window mapped no later than Liferea's,
# "window_mapped_ratio=N.NN" (Brolavek's median over Liferea's) and
# "uss_ratio_after_popup=N.NN".
# Arguments go to scripts/benchmark.py: "--baseline OTHER_BUILD" measures another build's
# start-up and memory in the same runs (build it first with the same targets), "--runs N"
# (5 by default), "--beside-stress" to measure beside stress-ng with one worker per
# processor, "--quick" to try the script ("--runs 1 --quick": a few minutes).
set -euo pipefail
cd "$(dirname "$0")/.."
# What only the benchmark needs: the reader it is measured beside, a session bus for it and
# the command that asks it to update, the window manager, the X damage extension's headers
# for the drawing watch, and the load generator.
bash scripts/install-deps.sh --tests liferea dbus-daemon libglib2.0-bin openbox libxdamage-dev \
  stress-ng

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target brolavek-demo-portal bench_feeds refresh_benchmark \
  startup_probe window_watch
exec python3 scripts/benchmark.py build "$@"
