#!/bin/sh
# A disk that is really full: a small in-memory file system, mounted in a
# user and mount namespace of this test's own. A state file that does not
# fit ends the run with one line and is not left behind (it used to be a
# SIGBUS and a file of zeros that every later run refused); a sound file or
# dump that does not fit fails the run with one line and leaves no half file,
# and the room a failed one took is free again for the others. A directory
# on a read-only disk is refused for an output before the run starts.
# Exits 77 (skipped) where the system gives no such namespace.
# Usage: full_disk_test.sh VGADEMO WORKDIR
demo=$1
if [ "$3" != inside ]; then
  work=$2.$$
  rm -rf "$work"
  mkdir -p "$work/disk"
  unshare -Urm true 2>/dev/null || { echo "no user namespace to mount in; skipped"; exit 77; }
  unshare -Urm sh "$0" "$demo" "$work" inside || exit 1
  rm -rf "$work"
  exit 0
fi
work=$2
disk=$work/disk
cd "$work" || exit 1
fail() { echo "$1"; cat err.txt; exit 1; }
# Each run ends quietly after a second and a half (90 retraces).
printf '90 quit\n' > quit.script
run() { (cd "$disk" && env QBT_HOST=headless QBT_STATE=machine.vpc QBT_SCRIPT="$work/quit.script" \
  "$@" timeout 60 "$demo") 2>err.txt; }

# Room for less than the state (257 KB).
mount -t tmpfs -o size=128k tmpfs "$disk" || fail "cannot mount"
run
status=$?
[ $status -eq 1 ] || fail "state without room: expected status 1, got $status"
[ "$(wc -l < err.txt)" -eq 1 ] && grep -q "machine.vpc: cannot size the machine-state file" err.txt ||
  fail "state without room: expected one line naming machine.vpc"
[ -z "$(ls -A "$disk")" ] || fail "state without room: files left behind: $(ls -A "$disk")"
umount "$disk"

# Room for the state and not much more: the run's sound does not fit, and
# then, with the disk filled, neither does the dump.
mount -t tmpfs -o size=400k tmpfs "$disk" || fail "cannot mount"
run || fail "a plain run failed"
run QBT_WAV=sound.wav
[ $? -eq 1 ] && [ "$(wc -l < err.txt)" -eq 1 ] && grep -q "sound.wav: cannot write the sound file" err.txt ||
  fail "sound without room: expected status 1 and one line naming sound.wav"
# The sound file fails; its temporary file goes at once, so the dump fits.
run QBT_WAV=sound.wav QBT_DUMP=dump.json
[ $? -eq 1 ] && [ "$(wc -l < err.txt)" -eq 1 ] && grep -q "sound.wav: cannot write the sound file" err.txt ||
  fail "sound without room beside a dump: expected status 1 and one line naming sound.wav"
grep -q '"program"' "$disk/dump.json" || fail "the dump went with the sound file"
rm "$disk/dump.json"
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
run QBT_DUMP=dump.json
[ $? -eq 1 ] && [ "$(wc -l < err.txt)" -eq 1 ] && grep -q "dump.json: cannot write the state dump" err.txt ||
  fail "dump without room: expected status 1 and one line naming dump.json"
[ "$(ls -A "$disk" | tr '\n' ' ')" = "filler machine.vpc " ] ||
  fail "half files left behind: $(ls -A "$disk")"
rm "$disk/filler"
run || fail "the state did not stay usable"
umount "$disk"

# A read-only disk: every output there is refused at the start, before the
# state file (here beside the test, on a writable disk) is made.
mount -t tmpfs -o ro tmpfs "$disk" || fail "cannot mount"
printf '5 capture %s/shot.png\n' "$disk" > capture.script
for setting in "QBT_DUMP=$disk/dump.json" "QBT_WAV=$disk/sound.wav" "QBT_SCRIPT=capture.script"; do
  env QBT_HOST=headless QBT_STATE=machine.vpc "$setting" timeout 60 "$demo" 2>err.txt
  [ $? -eq 1 ] && [ "$(wc -l < err.txt)" -eq 1 ] && grep -q "in its directory: Read-only file system" err.txt ||
    fail "$setting on a read-only disk: expected status 1 and one line"
  [ ! -e machine.vpc ] || fail "$setting on a read-only disk: the run made a state file"
done
exit 0
