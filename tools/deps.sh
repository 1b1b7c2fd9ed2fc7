#!/usr/bin/env bash
# Installs the Debian packages Pavrelo needs to build, test and play (the browser version's too).
# As root it installs what is missing; otherwise it prints the one command to run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev libdeflate-dev
  libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev
  libegl-dev libgles-dev libegl-mesa0 libgles2 libgl1-mesa-dri
  openjdk-17-jdk-headless
  fonts-dseg fonts-comic-neue fonts-dejavu-core
  xvfb xauth xdotool
  desktop-file-utils appstream man-db lintian dpkg-dev file
  emscripten chromium
)
# Node.js and npm for the web tests (puppeteer-core); a machine may have them from elsewhere already.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
# The fuzz targets' compiler and libFuzzer runtime (tools/fuzz.sh); without them ./check skips fuzzing.
optional=(clang libclang-rt-14-dev)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
missingOptional=()
for p in "${optional[@]}"; do installed "$p" || missingOptional+=("$p"); done
[ ${#missing[@]} -eq 0 ] && [ ${#missingOptional[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ] && [ ${#missing[@]} -eq 0 ]; then
  echo "deps: for fuzzing also install: sudo apt-get install ${missingOptional[*]}" >&2
  exit 0
fi
missing+=("${missingOptional[@]}")

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  echo "deps: installing ${missing[*]}" >&2
  apt-get update -qq >/dev/null
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Pavrelo needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
