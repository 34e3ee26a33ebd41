#!/bin/sh
# Sets up (with a virtual X display and two window managers for the window's
# tests), builds and runs every test; then runs them again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes every loader
# for a few seconds (when clang is there).
set -eu
cd "$(dirname "$0")/.."
export QBT_HOST=headless
EXTRA_PACKAGES="xvfb twm openbox" sh scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build -j "$jobs" --timeout 600 --output-on-failure

echo "== the same tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQBT_SANITIZE=ON -DQBT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --timeout 900 --output-on-failure

echo "== every loader fuzzed for a few seconds"
sh scripts/fuzz.sh
