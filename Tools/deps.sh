#!/usr/bin/env bash
# Installs the Debian packages the build and tests need (as root), or names the missing ones.
set -euo pipefail
PACKAGES=(build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libenet-dev libpng-dev zlib1g-dev
  libjpeg62-turbo-dev libfreetype-dev fonts-dejavu-core libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 xvfb
  libsndfile1-dev sox espeak-ng libespeak-ng-dev libassimp-dev libv4l-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
