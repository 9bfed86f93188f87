#!/usr/bin/env bash
# Installs the Debian packages lowlight needs, only those that are missing.
# "--fuzz" adds clang and its libFuzzer runtime for the fuzz targets (scripts/fuzz).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libfreetype-dev libopenal-dev libbullet-dev librecast-dev
  nlohmann-json3-dev libcurl4-openssl-dev libglm-dev libspdlog-dev libfmt-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-wqy-microhei
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libegl1 libgles2 mesa-utils
  python3
)
if [ "${1:-}" = "--fuzz" ]; then PACKAGES+=(clang libclang-rt-dev); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
