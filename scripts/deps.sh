#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, when missing.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libx11-dev
  libbox2d-dev libglm-dev libcurl4-openssl-dev libsqlite3-dev
  nlohmann-json3-dev libpugixml-dev libfmt-dev libcpp-httplib-dev
  libgtest-dev libbenchmark-dev fonts-league-spartan
  xvfb xdotool x11-utils sqlite3 imagemagick sox
  tiled libqt5svg5
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
