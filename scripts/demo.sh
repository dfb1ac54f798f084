#!/usr/bin/env bash
# Shows the whole program working without the portal's servers: starts the local sample
# portal on 127.0.0.1 and runs Brolavek against it, in a home folder of its own so the
# user's real settings and channels are left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROLAVEK_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build -j"$(nproc)" --target brolavek brolavek-demo-portal

demo_home="${BROLAVEK_DEMO_HOME:-${TMPDIR:-/tmp}/brolavek-demo}"
mkdir -p "$demo_home"

coproc PORTAL { exec build/tests/brolavek-demo-portal tests/portal/sample; }
trap 'kill "$PORTAL_PID" 2>/dev/null || true' EXIT
read -r port <&"${PORTAL[0]}"
echo "Portal przykładowy: http://127.0.0.1:$port/ (katalog domowy pokazu: $demo_home)"

HOME="$demo_home" XDG_CONFIG_HOME="$demo_home/.config" XDG_DATA_HOME="$demo_home/.local/share" \
  BROLAVEK_FEED_HOST="127.0.0.1:$port" BROLAVEK_WEB_HOST="127.0.0.1:$port" \
  BROLAVEK_PORTAL_DOMAIN="127.0.0.1" BROLAVEK_DATA_DIR="$PWD/data" \
  build/ui/brolavek
