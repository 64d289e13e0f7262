#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# What a power cut can leave, and whether the program takes it up: the file
# operations of the real program are recorded with strace in three workloads
# (a portable run that calculates beside a log whose next entry crosses a
# 4 KiB block, moves its window and ends; an installed first start that
# calculates and ends; an update's installation of five program files, made
# by the installer's own probe), every crash state of an ordered-metadata file system
# is made from them and judged (crash_states.py says how), and the real
# program starts, calculates and ends on a sample of them, one of each kind
# first. Fails when a state breaks what the program had made durable, or the
# program fails on one.
#
#   crash_states.sh <installation folder of the build>
#
# CRASH_STARTS (default 12) is how many states of each workload the program
# starts on; CRASH_SEED (default 38) seeds the sample; INSTALL_PROBE is the
# installer's probe (tests/webupdate/install_probe of the build).
. "$(dirname "$0")/lib.sh"
MODEL="$(cd "$(dirname "$0")" && pwd)/crash_states.py"
STARTS=${CRASH_STARTS:-12}
INSTALL_PROBE=${INSTALL_PROBE:-$BUILD_APP/../tests/webupdate/install_probe}
SEED=${CRASH_SEED:-38}
CALLS=open,openat,creat,close,fchmod,dup,dup2,dup3,fcntl,lseek,write,pwrite64,writev,pwritev,pwritev2,ftruncate
CALLS=$CALLS,fsync,fdatasync,rename,renameat,renameat2,link,linkat,unlink,unlinkat,rmdir,mkdir,mkdirat
start_xvfb

# Starts the program under strace (STRACE is strace, PID the program).
#   record NAME PROGRAM
record() {
  strace -f -q -xx -y -s 1048576 -e trace="$CALLS" -o "$WORK/$1.trace" "$2" &
  STRACE=$!
  PIDS="$PIDS $STRACE"
  wait_until 30 traced_program || fail "$1: the program did not start under strace"
}
traced_program() {
  PID=$(pgrep -P "$STRACE" | head -n 1)
  [ -n "$PID" ]
}

# The main window once it shows; the first start's notice before it gets
# its default answer. Sets MAIN_WINDOW.
main_window_ready() {
  for id in $(xdotool search --onlyvisible --pid "$PID" 2>/dev/null || true); do
    case $(xdotool getwindowname "$id" 2>/dev/null || true) in
      Attention) xdotool windowfocus --sync "$id" key Return 2>/dev/null || true ;;
      Quillora)
        # A box may carry the program's name too: the main window is wide.
        width=$(xwininfo -id "$id" | awk '/Width:/{print $2}')
        if [ "${width:-0}" -gt 600 ]; then
          MAIN_WINDOW=$id
          return 0
        fi
        ;;
    esac
  done
  return 1
}

# Calculates 5 in the main window and waits until the log changed (what it
# holds is judged afterwards).
#   calculate_5 LOG
calculate_5() {
  wait_until 60 main_window_ready || fail "no main window${STATE:+ on $STATE: $(tail -n 5 "$STATE/stderr")}"
  cat "$1" >"$WORK/log-before" 2>/dev/null || : >"$WORK/log-before"
  window_geometry "$MAIN_WINDOW"
  calculate 5
  wait_until 60 log_changed "$1" || fail "no log entry for 5${STATE:+ on $STATE}"
}
log_changed() { [ -e "$1" ] && ! cmp -s "$1" "$WORK/log-before"; }

# Ends the program with SIGTERM; CODE is its exit code (strace ends with it).
#   end_program WAITED_PID
end_program() {
  kill -TERM "$PID"
  CODE=0
  wait_exit "$1" || CODE=$?
}

# The workload's description for crash_states.py.
#   describe NAME ROOT RELIED
describe() {
  cat >"$WORK/$1.json" <<EOF
{"name": "$1", "trace": "$WORK/$1.trace", "root": "$2", "initial": "$WORK/$1-initial",
 "relied": $3, "cipher": "$CIPHER", "scratch": "$WORK/$1-scratch", "seed": $SEED,
 "per_point": 64, "starts": $STARTS,
 "headings": ["Em", "Auf", "On", "En", "Le", "Su"]}
EOF
}

# Generates and judges the crash states of a workload, then starts the
# program on the sample and judges what it left.
#   judge_workload NAME START_COMMAND
judge_workload() {
  mkdir -p "$WORK/$1-scratch"
  /usr/bin/python3 "$MODEL" generate "$WORK/$1.json" "$WORK/$1-scratch" || FAILED=1
  for state in "$WORK/$1-scratch"/states/*/; do
    "$2" "$state"
  done
  /usr/bin/python3 "$MODEL" judge "$WORK/$1.json" "$WORK/$1-scratch" || FAILED=1
}
FAILED=0

# A run on a rebuilt state: start, calculate 5, end.
#   run_state FOLDER PROGRAM LOG
run_state() {
  STATE=$1
  "$2" 2>"$1/stderr" &
  PID=$!
  PIDS="$PIDS $PID"
  calculate_5 "$3"
  end_program "$PID"
  echo "$CODE" >"$1/exit-code"
}

# 1. Portable: 5 is calculated into a log of 49 whole entries of 83 bytes,
# whose next one crosses the first 4 KiB block 29 bytes in; the window moves
# (the settings change); the end sequence protects both files.
make_installation
write_settings 3 40 30
entry='On 01/01/2026 At 00:00:00 UTC\r\n--> Number entered: 2\r\n--> Total calculations: 1\r\n\r\n'
for _ in $(seq 49); do printf "$entry"; done >"$APP/collatz.txt"
cp -a "$APP" "$WORK/calculate-initial"
record calculate "$PROGRAM"
calculate_5 "$APP/collatz.txt"
xdotool windowmove --sync "$MAIN_WINDOW" 120 90
end_program "$STRACE"
[ "$CODE" = 0 ] || fail "calculate: exit code $CODE"
describe calculate "$APP" \
  '{"collatz.ini": "settings", "collatz.dll": "database", "collatz.txt": "log"}'
portable_state() { run_state "$1" "$1/app/quillora" "$1/app/collatz.txt"; }
judge_workload calculate portable_state

# 2. Installed, the user's very first start: the data folder, its database
# and its log are made, 5 is calculated, the end sequence protects both files.
make_installed_layout
record first-start "$PROGRAM"
calculate_5 "$APP/collatz.txt"
end_program "$STRACE"
[ "$CODE" = 0 ] || fail "first start: exit code $CODE"
describe first-start "$XDG_DATA_HOME" \
  '{"Quillora": "folder", "Quillora/collatz.ini": "settings", "Quillora/collatz.dll": "database", "Quillora/collatz.txt": "log"}'
installed_state() { XDG_DATA_HOME="$1/data" run_state "$1" "$PROGRAM" "$1/data/Quillora/collatz.txt"; }
judge_workload first-start installed_state

# 3. An update installs five new program files into the portable folder of
# the first workload, as the wizard's installer does (its trial start left
# out); every start first finishes or undoes what a cut interrupted.
rm -rf "$WORK/app"
make_installation
write_settings 3 40 30
mkdir "$WORK/release"
for name in quillora quillora-cipher quillora-http.so quillora-print.so quillora-sound.so; do
  { cat "$APP/$name" && printf '\nrelease 2\n'; } >"$WORK/release/$name"
done
cp -a "$APP" "$WORK/update-initial"
strace -f -q -xx -y -s 4194304 -e trace="$CALLS" -o "$WORK/update.trace" \
  "$INSTALL_PROBE" install "$APP" "$WORK/release" untried >"$WORK/update.out"
[ "$(cat "$WORK/update.out")" = installed ] || fail "update: $(cat "$WORK/update.out")"
describe update "$APP" '{"quillora": "program", "quillora-cipher": "program", "quillora-http.so": "program",
 "quillora-print.so": "program", "quillora-sound.so": "program", "collatz.ini": "settings", "collatz.dll": "database"}'
judge_workload update portable_state

[ "$FAILED" = 0 ] || fail "crash states (see above)"
echo "PASS"
