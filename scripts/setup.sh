#!/bin/sh
# Installs the Debian packages the build needs (when missing) and builds
# everything into build/. The game directory is build/game. EXTRA_PACKAGES
# names more packages to install (the tests' virtual X display).
set -eu
cd "$(dirname "$0")/.."

PACKAGES="cmake make g++ pkg-config libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev libadplug-dev imagemagick clang libclang-rt-14-dev ${EXTRA_PACKAGES:-}"
missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "$jobs"
