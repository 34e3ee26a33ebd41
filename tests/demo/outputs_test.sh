#!/bin/sh
# The outputs of a headless run (QBT_DUMP, QBT_WAV, captures) never replace
# the machine-state file, a file the run reads or anything but a regular
# file: the run stops before it starts, status 1 and one line naming the
# file, which stays as it was; a pipe is refused, not waited on. An output
# that cannot be written (a file-size limit stands in for a full disk) fails
# the run with one line instead of passing for a success, and leaves no
# half file.
# A refused run changes no file: the outputs and settings are checked before
# the machine-state file is made or opened. A stop signal (INT, TERM, HUP)
# removes the run's temporary outputs, leaves the state file for the next
# run, says one line and ends the run with the signal's status.
# Usage: outputs_test.sh VGADEMO WORKDIR
# The runs use WORKDIR.PID, removed when the test passes and kept for a look
# when it fails; parallel or repeated runs never share a file.
demo=$1
work=$2.$$
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
demo() { env QBT_HOST=headless QBT_STATE=machine.vpc QBT_MAX_SECONDS=1 "$@" timeout 60 "$demo"; }
run() { demo "$@" 2>err.txt; }
fail() { echo "$1"; cat err.txt; exit 1; }
one_line() { [ "$(wc -l < err.txt)" -eq 1 ] && grep -q "$1" err.txt; }

printf '5 press Esc\n' > esc.script
run QBT_SCRIPT=esc.script || fail "a plain run failed"
cp machine.vpc state.copy
printf '# nothing but a comment\n' > run.script
printf 'LEVEL DATA 1234' > level2.dat
mkfifo pipe
printf '10 capture machine.vpc\n' > capture.script

for setting in QBT_DUMP=machine.vpc QBT_WAV=machine.vpc QBT_WAV=run.script QBT_DUMP=run.script \
    QBT_WAV=level2.dat QBT_DUMP=pipe QBT_WAV=pipe QBT_DUMP=/dev/full QBT_WAV=/dev/full; do
  file=${setting#*=}
  run QBT_SCRIPT=run.script "$setting"
  status=$?
  [ $status -eq 1 ] || fail "$setting: expected status 1, got $status"
  one_line "$file: .*; not replaced by the" || fail "$setting: expected one line naming $file"
done
run QBT_SCRIPT=capture.script
[ $? -eq 1 ] && one_line "machine.vpc: the machine-state file" || fail "capture over the state"
cmp -s machine.vpc state.copy || fail "the machine-state file changed"
[ "$(cat run.script)" = "# nothing but a comment" ] || fail "the script changed"
[ "$(cat level2.dat)" = "LEVEL DATA 1234" ] || fail "the level file changed"
[ -p pipe ] || fail "the pipe is gone"
run QBT_DUMP=dump.json || fail "the state was not left usable"
grep -q '"program": "vgademo"' dump.json || fail "no dump after the refusals"

# No room for the sound: status 1, one line, no sound file. The lines go
# through a pipe, which a file-size limit does not touch.
out=$( (trap '' XFSZ; ulimit -f 0; demo QBT_WAV=sound.wav 2>&1; echo "status $?") )
echo "$out" > err.txt
grep -q "^status 1$" err.txt || fail "sound file without room: expected status 1"
[ "$(grep -c 'sound.wav: cannot write the sound file' err.txt)" -eq 1 ] || fail "no line naming sound.wav"
[ ! -e sound.wav ] || fail "sound.wav was left behind"
[ "$(ls -A | grep -c '^\.sound')" -eq 0 ] || fail "a temporary file was left behind"

# Refused runs: no state file is made, and a switched-off one (which a run
# would start afresh) stays exactly as it is.
refusals="QBT_DUMP=level2.dat QBT_DUMP=missing/dump.json QBT_WAV=missing/sound.wav \
  QBT_DUMP=state.copy QBT_SCALE=0 QBT_AUDIO=off"
rm -f machine.vpc
for setting in $refusals; do
  run "$setting"
  [ $? -eq 1 ] && [ "$(wc -l < err.txt)" -eq 1 ] || fail "$setting: expected status 1 and one line"
  [ ! -e machine.vpc ] || fail "$setting: a refused run made a state file"
done
printf '5 quit\n' > quit.script
run QBT_SCRIPT=quit.script || fail "a run that switches off failed"
cp machine.vpc off.copy
for setting in $refusals; do
  run "$setting"
  cmp -s machine.vpc off.copy || fail "$setting: a refused run changed the switched-off state"
done
rm -f off.copy

# Stop signals. The run is under way once its sound file's temporary file
# is there; it would go on for some seconds more (and then end with status
# 0). A background job has SIGINT ignored unless given it back.
for signal in INT:130 TERM:143 HUP:129; do
  name=${signal%:*}
  env --default-signal=INT QBT_HOST=headless QBT_STATE=machine.vpc QBT_MAX_SECONDS=600 \
    QBT_WAV=sig.wav QBT_DUMP=sig.json "$demo" 2>err.txt &
  pid=$!
  for i in $(seq 600); do
    [ -n "$(ls -A | grep '^\.sig\.wav\.')" ] && break
    sleep 0.1
  done
  kill -"$name" $pid
  wait $pid 2>/dev/null
  status=$?
  [ $status -eq "${signal#*:}" ] || fail "SIG$name: expected status ${signal#*:}, got $status"
  one_line "^vgademo: stopped by SIG$name$" || fail "SIG$name: expected one line"
  left=$(ls -A | grep -E '^\.|^sig\.')
  [ -z "$left" ] || fail "SIG$name: left behind: $left"
  run QBT_DUMP=next.json || fail "SIG$name: the next run failed"
  grep -q '"program": "vgademo"' next.json || fail "SIG$name: no dump from the next run"
done
cd / && rm -rf "$work"
exit 0
