#!/bin/sh
# Bad settings stop the program before it starts: status 1 and one line
# naming the file (and the line, for a malformed script) or the setting. A
# script named with %p that does not exist means no script.
# Usage: settings_test.sh VGADEMO WORKDIR
# The runs use WORKDIR.PID, removed when the test passes and kept for a look
# when it fails; parallel or repeated runs never share a file.
demo=$1
work=$2.$$
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
run() { QBT_HOST=headless QBT_STATE=machine.vpc QBT_MAX_SECONDS=1 "$demo" 2>err.txt; }

printf '10 press Esc\n# fine so far\n20 jump Left\n' > bad.script
QBT_SCRIPT=bad.script run
[ $? -eq 1 ] || { echo "malformed script: expected status 1"; exit 1; }
grep -q 'bad.script:3:' err.txt || { echo "malformed script: message lacks file and line:"; cat err.txt; exit 1; }

QBT_SCRIPT=missing.script run
[ $? -eq 1 ] || { echo "missing script: expected status 1"; exit 1; }
grep -q 'missing.script' err.txt || { echo "missing script: message lacks the file name:"; cat err.txt; exit 1; }

QBT_SCRIPT=%p-missing.script QBT_DUMP=%p.json run
[ $? -eq 0 ] || { echo "missing %p script: expected a run without script"; cat err.txt; exit 1; }
[ -f vgademo.json ] || { echo "%p in QBT_DUMP was not replaced by the program name"; exit 1; }
# Not a script: a directory, a device that never ends.
for script in . /dev/zero; do
  QBT_SCRIPT=$script run
  [ $? -eq 1 ] || { echo "script $script: expected status 1"; exit 1; }
  grep -q "$script: not a regular file" err.txt || { echo "script $script: message lacks the name:"; cat err.txt; exit 1; }
done

for setting in QBT_TIME=24:00 QBT_TIME=7 QBT_HOST=tty QBT_GAMEPORT=usb QBT_MAX_SECONDS=soon \
    QBT_MAX_SECONDS=1e300 QBT_MAX_SECONDS=inf QBT_MAX_SECONDS=nan QBT_MAX_SECONDS=-1 \
    QBT_MAX_SECONDS=0x10 QBT_MAX_SECONDS=1e3 "QBT_MAX_SECONDS= 5" QBT_MAX_SECONDS=+5; do
  name=${setting%%=*}
  if [ "$name" = QBT_HOST ]; then
    env "$setting" QBT_STATE=machine.vpc "$demo" 2>err.txt
  else
    env QBT_HOST=headless QBT_MAX_SECONDS=1 QBT_STATE=machine.vpc "$setting" "$demo" 2>err.txt
  fi
  status=$?
  [ $status -eq 1 ] || { echo "$setting: expected status 1, got $status"; exit 1; }
  grep -q "$name" err.txt || { echo "$setting: message does not name $name:"; cat err.txt; exit 1; }
done

# A value with control bytes (here a terminal's set-title sequence) is shown
# escaped, never sent to the terminal raw.
title=$(printf '\033]2;X\007')
for name in QBT_GAMEPORT QBT_TIME QBT_MAX_SECONDS QBT_SCRIPT; do
  env QBT_HOST=headless QBT_MAX_SECONDS=1 QBT_STATE=machine.vpc "$name=$title" "$demo" 2>err.txt
  [ $? -eq 1 ] || { echo "$name with control bytes: expected status 1"; exit 1; }
  if LC_ALL=C grep -q "$(printf '[\033\007]')" err.txt || ! grep -qF '\x1B]2;X\x07' err.txt; then
    echo "$name with control bytes: expected them escaped:"; od -c err.txt; exit 1
  fi
done
cd / && rm -rf "$work"
exit 0
