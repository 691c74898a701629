#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those missing. Sourced by ./play and ./test.
set -euo pipefail

TUMBLEROOST_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libbox2d-dev libopenal-dev libglm-dev libsqlite3-dev libcurl4-openssl-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev
  desktop-file-utils appstream dpkg-dev file help2man man-db lintian
)
# The web build (./web) and its browser tests.
TUMBLEROOST_WEB_PACKAGES=(emscripten chromium python3-fonttools)
# Node and npm from Debian unless the machine has them already (from another source).
command -v node >/dev/null || TUMBLEROOST_WEB_PACKAGES+=(nodejs)
command -v npm >/dev/null || TUMBLEROOST_WEB_PACKAGES+=(npm)

install_missing_packages() {
  local missing=()
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures (once) and builds one preset: every target, or only the targets named after it.
build_preset() {
  local preset=$1
  shift
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build --preset "$preset" "${targets[@]}"
}
