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

# Each setting takes exactly the values the README lists, whichever host
# runs; anything else is one line naming it.
for setting in QBT_TIME=24:00 QBT_TIME=7 "QBT_TIME= 1: 5" QBT_TIME=+1:+5 QBT_TIME=-0:00 \
    QBT_TIME=12:34:+5 QBT_TIME=7:05 QBT_TIME=12:345 QBT_TIME=12:34:5 QBT_HOST=tty \
    QBT_GAMEPORT=usb QBT_MAX_SECONDS=soon \
    QBT_MAX_SECONDS=1e300 QBT_MAX_SECONDS=inf QBT_MAX_SECONDS=nan QBT_MAX_SECONDS=-1 \
    QBT_MAX_SECONDS=0x10 QBT_MAX_SECONDS=1e3 "QBT_MAX_SECONDS= 5" QBT_MAX_SECONDS=+5 \
    QBT_AUDIO=off QBT_AUDIO=2 QBT_FULLSCREEN=yes QBT_FULLSCREEN=true QBT_SCALE=0 QBT_SCALE=17 \
    QBT_SCALE=2.5 QBT_SCALE=+2 QBT_XMS=1.5 QBT_XMS=0 QBT_XMS=99999999999 \
    "QBT_SOUNDBLASTER= 220,7" QBT_SOUNDBLASTER=0x220,7 "QBT_SOUNDBLASTER=220, 7" \
    QBT_SOUNDBLASTER=220,+7 QBT_SOUNDBLASTER=270,7 QBT_SOUNDBLASTER=220,4; do
  name=${setting%%=*}
  if [ "$name" = QBT_HOST ]; then
    env "$setting" QBT_STATE=machine.vpc "$demo" 2>err.txt
  else
    env QBT_HOST=headless QBT_MAX_SECONDS=1 QBT_STATE=machine.vpc "$setting" "$demo" 2>err.txt
  fi
  status=$?
  [ $status -eq 1 ] || { echo "$setting: expected status 1, got $status"; exit 1; }
  [ "$(wc -l < err.txt)" -eq 1 ] && grep -q "$name" err.txt ||
    { echo "$setting: expected one line naming $name:"; cat err.txt; exit 1; }
done
for setting in QBT_TIME=00:00 QBT_TIME=23:59:59 QBT_AUDIO=0 QBT_AUDIO=1 QBT_FULLSCREEN=0 \
    QBT_FULLSCREEN=1 QBT_SCALE=1 QBT_SCALE=16 QBT_XMS=none QBT_XMS=15360 QBT_SOUNDBLASTER=none \
    QBT_SOUNDBLASTER=210,2 QBT_SOUNDBLASTER=260,5 QBT_GAMEPORT=stick QBT_MAX_SECONDS=0.5; do
  env QBT_HOST=headless QBT_MAX_SECONDS=1 QBT_STATE=machine.vpc "$setting" "$demo" 2>err.txt ||
    { echo "$setting: refused:"; cat err.txt; exit 1; }
done

# A long value is shown cut to a readable length.
long=$(head -c 100000 /dev/zero | tr '\0' 7)
QBT_HOST=headless QBT_STATE=machine.vpc QBT_TIME=$long "$demo" 2>err.txt
[ $? -eq 1 ] && [ "$(wc -c < err.txt)" -lt 200 ] && grep -q 'QBT_TIME="7777.*\.\.\."' err.txt ||
  { echo "a 100 KB value: expected one short line:"; head -c 300 err.txt; exit 1; }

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

# Every text from outside is shown escaped: the program's own name, and a
# file name the system cannot take (where %p would have let a missing
# script pass). The dump stays valid UTF-8.
odd=$(printf 'v\377\033')
ln -s "$demo" "$odd"
QBT_HOST=headless QBT_STATE=machine.vpc QBT_TIME=x "./$odd" 2>err.txt
grep -q '^v\\xFF\\x1B: QBT_TIME="x"' err.txt || { echo "program name not escaped:"; od -c err.txt; exit 1; }
QBT_HOST=headless QBT_STATE=machine.vpc QBT_MAX_SECONDS=1 QBT_DUMP=odd.json "./$odd" 2>err.txt ||
  { echo "a run under an odd name failed"; cat err.txt; exit 1; }
iconv -f UTF-8 -t UTF-8 odd.json >/dev/null && grep -qF '"program": "v\\xFF\\x1B",' odd.json ||
  { echo "the dump is not valid UTF-8 JSON:"; od -c odd.json | head; exit 1; }
name=$(printf '\033')$(head -c 5000 /dev/zero | tr '\0' a)%p
QBT_HOST=headless QBT_STATE=machine.vpc QBT_SCRIPT=$name "$demo" 2>err.txt
[ $? -eq 1 ] && [ "$(wc -l < err.txt)" -eq 1 ] && [ "$(wc -c < err.txt)" -lt 400 ] &&
  grep -q '^vgademo: \\x1Baaa.*\.\.\.: cannot open the input script' err.txt ||
  { echo "a script name too long: expected one short escaped line:"; head -c 400 err.txt | od -c | head; exit 1; }
if LC_ALL=C grep -q "$(printf '[\033\377]')" err.txt; then echo "raw bytes on stderr"; exit 1; fi
cd / && rm -rf "$work"
exit 0
