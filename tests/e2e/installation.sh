#!/bin/sh
# The program in a fresh installation folder: a first start, a calculation,
# a normal end; afterwards only the protected files (and the log) are left,
# and the protected database holds table "numero" empty.
. "$(dirname "$0")/lib.sh"
start_xvfb
make_installation

start_first_run
pid=$PID
window=$MAIN_WINDOW
[ "$(stat -c %a "$APP/d")" = 700 ] || fail "working folder is not private"

xdotool windowfocus --sync "$window" type --delay 20 27
xdotool key --window "$window" Tab
sleep 0.5
kill -TERM "$pid"
wait_exit "$pid" || fail "exit code $?"

[ "$(cd "$APP" && ls)" = "$(printf 'collatz.dll\ncollatz.ini\nquillora\nquillora-cipher')" ] \
  || fail "unexpected files: $(cd "$APP" && ls | tr '\n' ' ')"
"$APP/quillora-cipher" decrypt "$APP/collatz.dll" "$WORK/plain.db" || fail "cannot decipher"
[ "$(sqlite3 "$WORK/plain.db" 'SELECT count(*) FROM numero')" = 0 ] || fail "table numero not empty"
"$APP/quillora-cipher" decrypt "$APP/collatz.ini" "$WORK/plain.ini"
grep -q '^Lang=1' "$WORK/plain.ini" || fail "settings: $(cat "$WORK/plain.ini")"
echo "PASS"
