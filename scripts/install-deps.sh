#!/usr/bin/env bash
# Installs the Debian packages that building and running Brolavek needs; with --tests also
# those its tests need (the window managers, the tray, Xvfb, GoogleTest, ...), and any
# further package named on the command line (the benchmark's, say).
# Usage: scripts/install-deps.sh [--tests] [package...]
# Safe to run again: packages already present are left as they are. Another package
# manager at work (a desktop's automatic updates) is waited for, not failed on.
set -euo pipefail

# The program: its compiler and build tools, the libraries it links, the toolkit's Polish
# texts, the opener of links in the user's browser and fonts to draw its texts with.
# python3 draws the desktop icon at build time.
program_packages=(
  build-essential cmake pkg-config python3
  libwxgtk3.2-dev libwebkit2gtk-4.0-dev
  libcurl4-openssl-dev libsodium-dev libjpeg-dev libcanberra-dev
  libx11-dev libxfixes-dev
  wx3.2-i18n xdg-utils fonts-dejavu-core fonts-liberation2
)

# The tests: GoogleTest, the format check, the X server they run on (and one that RandR
# resizes, nested in it) with the tools and
# input simulation they drive it with, the tray, the window managers and panel they run
# under, the Wayland compositor, a session bus, openssl for the local TLS server, a
# font that draws accents above its line (the headline test), and the PulseAudio driver
# and server the sound tests play through.
test_packages=(
  libgtest-dev libgmock-dev clang-format
  xvfb xauth x11-utils xfonts-base libxtst-dev wmsystemtray
  xserver-xephyr x11-xserver-utils
  openbox mutter xfwm4 xfce4-panel kwin-x11 weston dbus-daemon
  openssl
  fonts-urw-base35
  libcanberra-pulse pulseaudio pulseaudio-utils
)

packages=("${program_packages[@]}")
if [ "${1:-}" = "--tests" ]; then
  shift
  packages+=("${test_packages[@]}")
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# apt gives up at once when another apt or dpkg holds its locks; wait up to half an hour
# for it to finish instead (a first update of a fresh desktop can take that long).
wait_for_lock=(-o DPkg::Lock::Timeout=1800)
$SUDO apt-get "${wait_for_lock[@]}" update -q
$SUDO apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
