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
# `setup.sh --web` (make web, make test-web) adds the browser build: Debian's emscripten (its
# clang, lld and binaryen come with it), dpkg-dev for the libraries' source packages, and
# Chromium for the tests; playwright-core comes from npm, pinned by tests/web/package-lock.json.
# Node.js and npm come from Debian unless a node and an npm are already on PATH: a node
# installed another way (with its own npm) is left alone, since Debian's npm conflicts with it.
WEB=0
if [ "${1:-}" = "--web" ]; then
  WEB=1
  PACKAGES+=(emscripten dpkg-dev chromium python3)
  command -v node >/dev/null || PACKAGES+=(nodejs)
  command -v npm >/dev/null || PACKAGES+=(npm)
fi
web_modules() {
  local dir
  dir="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  if [ ! -f "$dir/node_modules/playwright-core/package.json" ] ||
     [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    echo "setup: installing the browser tests' npm packages (tests/web/package-lock.json)"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  if [ "$WEB" = 1 ]; then web_modules; fi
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
if [ "$WEB" = 1 ]; then web_modules; fi
