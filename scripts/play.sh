#!/bin/sh
# Sets up, builds and starts the game in a window.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh
cd build/game
exec ./level2 "$@"
