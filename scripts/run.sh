#!/usr/bin/env bash
# Installs what the program needs and is missing, builds the program alone (no tests) in
# build-release/, installs it under /usr/local (as root, through sudo when not root) and
# starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBROLAVEK_BUILD_TESTS=OFF
cmake --build build-release -j"$(nproc)"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO cmake --install build-release
exec brolavek
