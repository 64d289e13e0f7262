#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The real program started as a system or a launcher can start it: with
# standard error (or all three standard descriptors) closed, with standard
# error a pipe whose reader is gone, under a file-size limit that the log
# cannot grow past, and under a low limit of open files. In each case the
# window appears, Calculate works or says why it could not log, SIGTERM runs
# the close steps and ends the program with exit code 0, and nothing the
# program writes to its standard streams lands in its files. A limit of open
# files too low to work under ends the start at once, saying so, before
# anything is touched.
. "$(dirname "$0")/lib.sh"
start_xvfb

# One whole entry, 80 bytes; the log under a limit is made of whole entries.
ENTRY='On 01/01/2026 At 00:00:00 UTC\r\n--> Number entered: 2\r\n--> Total calculations: 1\r\n\r\n'
ENTRIES=800

# How each case starts the program in the background (PID is the program).
start_stderr_closed() { "$PROGRAM" 2>&- & }
start_all_closed() { "$PROGRAM" <&- >&- 2>&- & }
# Python ignores SIGPIPE itself: the program gets the default back, as from
# a shell, before it is executed with standard error on the pipe.
start_broken_pipe() {
  python3 -c 'import os, signal, sys
r, w = os.pipe()
os.close(r)
os.dup2(w, 2)
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$PROGRAM" &
}
# Room for the working files, and 20 bytes more than the log already holds.
start_size_limit() {
  prlimit --fsize=$((ENTRIES * 80 + 20)) "$PROGRAM" 2>"$WORK/errors" &
}

# A soft limit far too low, which the hard limit lets the program raise.
start_low_soft_limit() { prlimit --nofile=12:4096 "$PROGRAM" & }

other_window() {
  OTHER=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | grep -vx "$MAIN_WINDOW" | head -n 1 || true)
  [ -n "$OTHER" ]
}
logged() { [ -s "$APP/collatz.txt" ]; }

for case in stderr_closed all_closed broken_pipe size_limit low_soft_limit; do
  make_installation
  if [ "$case" = size_limit ]; then
    i=0
    while [ $i -lt $ENTRIES ]; do printf "$ENTRY"; i=$((i + 1)); done >"$APP/collatz.txt"
    cp "$APP/collatz.txt" "$WORK/log-before"
  fi
  "start_$case"
  PID=$!
  PIDS="$PIDS $PID"
  press_enter_in "$(window_named Attention)"
  MAIN_WINDOW=$(window_named Quillora)
  # The closed descriptors are /dev/null, not a file or connection opened later.
  case $case in
    stderr_closed) nulls=2 ;;
    all_closed) nulls="0 1 2" ;;
    *) nulls="" ;;
  esac
  for fd in $nulls; do
    [ "$(readlink "/proc/$PID/fd/$fd")" = /dev/null ] || fail "$case: descriptor $fd is $(readlink "/proc/$PID/fd/$fd")"
  done
  window_geometry "$MAIN_WINDOW"
  calculate 27
  if [ "$case" = size_limit ]; then
    # The entry does not fit: it is taken back whole and named in a box.
    wait_until 60 other_window || fail "$case: no box for the log that cannot grow"
    press_enter_in "$OTHER"
    cmp -s "$APP/collatz.txt" "$WORK/log-before" || fail "$case: the log changed: $(tail -c 200 "$APP/collatz.txt" | od -c)"
  else
    wait_until 60 logged || fail "$case: no log entry"
  fi
  kill -0 "$PID" || fail "$case: the program ended before SIGTERM"
  kill -TERM "$PID"
  code=0
  wait_exit "$PID" || code=$?
  [ "$code" = 0 ] || fail "$case: exit code $code"
  [ ! -e "$APP/d" ] || fail "$case: working folder left: $(ls -la "$APP/d")"
  "$CIPHER" decrypt "$APP/collatz.ini" "$WORK/plain.ini" || fail "$case: settings not protected"
  grep -q '^Lang=1' "$WORK/plain.ini" || fail "$case: settings: $(cat "$WORK/plain.ini")"
  "$CIPHER" decrypt "$APP/collatz.dll" "$WORK/plain.db" || fail "$case: database not protected"
  [ "$(sqlite3 "$WORK/plain.db" 'SELECT count(*) FROM numero')" = 0 ] || fail "$case: table numero not empty"
  # No log line went into the lock file or the log.
  [ ! -s "$APP/.quillora.lock" ] || fail "$case: the lock file holds: $(head -c 200 "$APP/.quillora.lock")"
  if [ "$case" = size_limit ]; then
    grep -q 'Cannot write to file ".*collatz.txt". File too large' "$WORK/errors" \
      || fail "$case: the box's log line: $(cat "$WORK/errors")"
  else
    [ "$(wc -c <"$APP/collatz.txt")" -lt 120 ] && head -c 3 "$APP/collatz.txt" | grep -q '^Em ' \
      && [ "$(tail -c 7 "$APP/collatz.txt" | od -An -c | tr -d ' ')" = '111\r\n\r\n' ] \
      || fail "$case: log: $(od -c "$APP/collatz.txt" | head -20)"
  fi
  rm -rf "$APP"
done
# Hard limits too low to work under: one line on standard error, exit code
# 1, and no file made or changed.
for files in 12 14; do
  make_installation
  before=$(digest "$APP/collatz.dll")
  code=0
  timeout -k 5 60 prlimit --nofile=$files "$PROGRAM" 2>"$WORK/errors" || code=$?
  [ "$code" = 1 ] || fail "limit $files: exit code $code"
  grep -q "^quillora: The program may open only $files files at once (ulimit -n)" "$WORK/errors" \
    || fail "limit $files: $(cat "$WORK/errors")"
  [ "$(digest "$APP/collatz.dll")" = "$before" ] || fail "limit $files: collatz.dll changed"
  [ ! -e "$APP/d" ] && [ ! -e "$APP/collatz.ini" ] && [ ! -e "$APP/.quillora.lock" ] \
    || fail "limit $files: files made: $(ls -a "$APP")"
  rm -rf "$APP"
done
echo "PASS"
