#!/bin/sh
# Runs the demo headless twice with one input script, each time on a fresh
# machine-state file, and checks that both runs leave the same captures and
# dump, byte for byte, and that they show what the keys did.
# Usage: repeat_test.sh VGADEMO SCRIPT WORKDIR
# The runs use WORKDIR.PID, removed when the test passes and kept for a look
# when it fails; parallel or repeated runs never share a file.
demo=$1
script=$2
work=$3.$$
rm -rf "$work"
for run in a b; do
  mkdir -p "$work/$run"
  (cd "$work/$run" && QBT_HOST=headless QBT_SCRIPT="$script" QBT_DUMP=dump.json QBT_STATE=machine.vpc \
     QBT_MAX_SECONDS=30 "$demo") || { echo "run $run ended with status $?"; exit 1; }
done
cd "$work" || exit 1
if grep -q '"retraces": 0,' a/dump.json; then
  echo "the machine saw no retrace"
  exit 1
fi
cmp a/dump.json b/dump.json || { echo "the dumps differ"; exit 1; }
for png in start.png scrolled.png; do
  [ -f "a/$png" ] || { echo "$png was not written"; exit 1; }
  cmp "a/$png" "b/$png" || { echo "$png differs between the runs"; exit 1; }
  # The PNG header's width and height: 320 x 240.
  size=$(od -An -tx1 -j16 -N8 "a/$png" | tr -d ' \n')
  [ "$size" = "00000140000000f0" ] || { echo "$png is not 320x240 (header $size)"; exit 1; }
done
cmp -s a/start.png a/scrolled.png && { echo "scrolling did not change the picture"; exit 1; }
grep -q '"exitCode": 0,' a/dump.json || { echo "Esc did not end the demo with code 0"; cat a/dump.json; exit 1; }
grep -q '"scrollX": 3,' a/dump.json || { echo "expected scrollX 3"; cat a/dump.json; exit 1; }
grep -q '"scrollY": 8' a/dump.json || { echo "expected scrollY 8"; cat a/dump.json; exit 1; }
cd / && rm -rf "$work"
exit 0
