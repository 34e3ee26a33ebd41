#!/bin/sh
# Runs every loader's fuzz harness for a few seconds each (libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer) over its corpus: what
# earlier runs here found, the seeds made from the game's data in build/, and
# the committed tests/fuzz/corpus. Needs clang; without it nothing is run.
# A harness that finds a fault stops the script; the input that shows it is
# in build-fuzz/artifacts/ and belongs in tests/fuzz/corpus/NAME/ with the fix.
# Usage (after the normal build): sh scripts/fuzz.sh [SECONDS]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-4}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; skipped"
  exit 0
fi
jobs=$(nproc 2>/dev/null || echo 2)
# A harness frees what an input took before the next one: a quarantine of
# 32 MB (not the default 256 MB) still catches a use after free, and fills in
# a second, where the default kept the first minute of a run on fresh pages.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=32"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DQBT_FUZZ=ON -DQBT_WINDOW=OFF -DQBT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzzers
top=$(pwd)
mkdir -p build-fuzz/artifacts
# The harnesses are the ones the build found (tests/fuzz/NAME_fuzz.cpp).
for harness in $(cat build-fuzz/tests/fuzz/harnesses.txt); do
  corpus=$top/build-fuzz/corpus/$harness
  mkdir -p "$corpus"
  limit=""
  # Only the state file's header and registers are read.
  [ "$harness" = machine_state ] && limit="-max_len=2048"
  log=$top/build-fuzz/$harness.log
  # Absolute paths: the harness works in a scratch directory of its own.
  if build-fuzz/tests/fuzz/fuzz_$harness -max_total_time="$seconds" -close_fd_mask=2 $limit \
    -artifact_prefix="$top/build-fuzz/artifacts/$harness-" "$corpus" \
    "$top/build/tests/fuzz/seeds/$harness" "$top/tests/fuzz/corpus/$harness" >"$log" 2>&1; then
    echo "fuzz $harness: $(grep -o 'Done [0-9]* runs' "$log" || echo done)"
  else
    tail -n 40 "$log"
    echo "fuzz $harness: found a fault; the input is in build-fuzz/artifacts/"
    exit 1
  fi
done
