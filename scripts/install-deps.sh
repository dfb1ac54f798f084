#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Brolavek needs, and
# any further package named on the command line (the benchmark's, say).
# Safe to run again: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libwxgtk3.2-dev libwebkit2gtk-4.0-dev
  libcurl4-openssl-dev libsodium-dev libjpeg-dev libcanberra-dev
  libx11-dev libxfixes-dev libgtest-dev libgmock-dev
  xvfb xauth x11-utils wmsystemtray xfonts-base openssl python3
  xdg-utils
  fonts-dejavu-core fonts-liberation2 wx3.2-i18n libxtst-dev openbox mutter weston
  xfwm4 xfce4-panel kwin-x11 dbus-daemon
  xserver-xephyr x11-xserver-utils
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
