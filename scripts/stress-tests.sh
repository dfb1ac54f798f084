#!/usr/bin/env bash
# Runs the whole test suite several times in a row (three unless told) with every
# processor kept busy by stress-ng beside it: the tests, the window tests above all, must
# hold on a loaded machine. Every run goes to the end whatever the one before found, so
# the summary shows which tests failed in which run. Not part of CI's run, as it takes
# several times as long; run it by hand.
# Usage: scripts/stress-tests.sh [runs] [ctest arguments, e.g. -R popup]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
shift || true

# stress-ng is needed here only, not by the ordinary build and tests.
bash scripts/install-deps.sh --tests stress-ng

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROLAVEK_WARNINGS_AS_ERRORS=ON
cmake --build build -j"$(nproc)"

stress-ng --cpu "$(nproc)" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true' EXIT

summary=()
failed_runs=0
for run in $(seq 1 "$runs"); do
  echo "== run $run of $runs, beside stress-ng --cpu $(nproc)"
  log="build/stress-run-$run.log"
  started=$SECONDS
  if ctest --test-dir build --output-on-failure -j"$(nproc)" "$@" 2>&1 | tee "$log"; then
    summary+=("run $run: passed in $((SECONDS - started)) s")
  else
    failed_runs=$((failed_runs + 1))
    # ctest lists the failed tests after "The following tests FAILED:", one a line.
    failed=$(sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^\s+[0-9]+ - ' |
      sed -E 's/^\s+[0-9]+ - //' | paste -sd ';' -)
    summary+=("run $run: FAILED in $((SECONDS - started)) s: ${failed:-see $log}")
  fi
done

echo "== summary of $runs runs beside stress-ng --cpu $(nproc)"
printf '%s\n' "${summary[@]}"
if [ "$failed_runs" -gt 0 ]; then
  echo "== $failed_runs of $runs runs failed"
  exit 1
fi
echo "== all $runs runs passed under load"
