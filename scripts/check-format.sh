#!/usr/bin/env bash
# Checks that every C++ file in the repository is formatted as .clang-format says; prints
# the files that are not and fails if there are any. Fix them with clang-format -i.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
