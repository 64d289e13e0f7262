#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The display goes away under a running program (the X server is killed):
# Qt ends the program, and the close steps still run. Afterwards the working
# folder is gone, both protected files decipher (the settings of a first
# start included, the table empty) and the log holds the whole entry; in
# both layouts.
. "$(dirname "$0")/lib.sh"

for layout in installed portable; do
  start_xvfb
  xvfb=$XVFB
  if [ "$layout" = portable ]; then make_installation; else make_installed_layout; fi
  start_first_run 2>"$WORK/program-$layout.log"
  window_geometry "$MAIN_WINDOW"
  calculate 27
  logged() { [ -s "$APP/collatz.txt" ]; }
  wait_until 30 logged || fail "$layout: no log entry"
  kill -KILL "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  wait_exit "$PID" || true
  program_log=$(cat "$WORK/program-$layout.log")
  grep -q "the close steps run" "$WORK/program-$layout.log" || fail "$layout: no close steps: $program_log"
  [ ! -e "$APP/d" ] || fail "$layout: working folder left: $(ls -la "$APP/d"); $program_log"
  "$CIPHER" decrypt "$APP/collatz.ini" "$WORK/plain.ini" || fail "$layout: settings not protected"
  grep -q '^Lang=1' "$WORK/plain.ini" || fail "$layout: settings: $(cat "$WORK/plain.ini")"
  "$CIPHER" decrypt "$APP/collatz.dll" "$WORK/plain.db" || fail "$layout: database not protected"
  [ "$(sqlite3 "$WORK/plain.db" 'SELECT count(*) FROM numero')" = 0 ] || fail "$layout: table numero not empty"
  [ "$(tail -c 7 "$APP/collatz.txt" | od -An -c | tr -d ' ')" = '111\r\n\r\n' ] \
    || fail "$layout: log: $(od -c "$APP/collatz.txt" | tail -3)"
done
echo "PASS"
