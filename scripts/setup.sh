#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing heist need.
# Idempotent: installs only what is missing, and returns at once when nothing is.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri
  libstb-dev fonts-dejavu-core
  libbullet-dev librecast-dev
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang-14 libfuzzer-14-dev
)
# `setup.sh --arm64` (make test-arm64) adds the 64-bit ARM build: the cross compiler, qemu and
# the game's libraries for arm64 beside the machine's own (multiarch). The headless build
# needs no window, GL or sound libraries; json and CLI11 are headers and come from above.
ARM64_PACKAGES=(
  g++-aarch64-linux-gnu qemu-user
  libbullet-dev:arm64 librecast-dev:arm64 libsqlite3-dev:arm64 libfmt-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64
)
if [ "${1:-}" = "--arm64" ]; then PACKAGES+=("${ARM64_PACKAGES[@]}"); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [[ " ${missing[*]}" == *":arm64"* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $SUDO dpkg --add-architecture arm64
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
