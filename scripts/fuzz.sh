#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer and
# runs each for the given number of seconds (default 300) on a copy of its corpus.
# Usage: scripts/fuzz.sh [seconds] [target...]   (targets: parse_fuzzer tagmatch_fuzzer)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(parse_fuzzer tagmatch_fuzzer)

# clang and its sanitizer runtime are needed here only, not by the ordinary build.
bash scripts/install-deps.sh --tests clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DBROLAVEK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

for target in "${targets[@]}"; do
  corpus="tests/fuzz/corpus/${target%_fuzzer}"
  work="build-fuzz/corpus/${target%_fuzzer}"
  mkdir -p "$work"
  ./build-fuzz/tests/fuzz/"$target" -max_total_time="$seconds" -max_len=8192 \
    -dict=tests/fuzz/feed.dict -artifact_prefix=build-fuzz/"$target"- "$work" "$corpus"
done
