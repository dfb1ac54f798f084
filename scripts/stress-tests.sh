#!/usr/bin/env bash
# Runs the whole test suite several times in a row (three unless told) with every
# processor kept busy by stress-ng beside it: the tests, the window tests above all, must
# hold on a loaded machine. Not part of CI's run, as it takes several times as long; run
# it by hand. Usage: scripts/stress-tests.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"

# stress-ng is needed here only, not by the ordinary build and tests.
bash scripts/install-deps.sh stress-ng

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

stress-ng --cpu "$(nproc)" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true' EXIT

for run in $(seq 1 "$runs"); do
  echo "== run $run of $runs, beside stress-ng --cpu $(nproc)"
  ctest --test-dir build --output-on-failure -j"$(nproc)"
done
echo "== all $runs runs passed under load"
