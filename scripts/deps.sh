#!/usr/bin/env bash
# Installs every build, test and run dependency from Debian's packages (run as root).
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
  libhidapi-dev libzip-dev libsodium-dev libbenchmark-dev
  fonts-noto-core fonts-noto-extra fonts-noto-cjk python3 python3-fonttools
  xvfb xauth ccache strace
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
