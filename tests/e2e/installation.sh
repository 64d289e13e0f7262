#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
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

window_geometry "$window"
click_at $((432 + 60)) $((23 + 11)) # the number field
xdotool type --delay 20 27
xdotool key Tab
# The number field shows the digits (dark text; the caret has moved on with
# the focus).
shot="$WORK/typed.png"
typed() {
  import -window root "$shot"
  [ "$(count_pixels "$shot" 438 26 108 16 'intensity<0.4 ? 1 : 0' | cut -d. -f1)" -gt 20 ]
}
wait_until 30 typed || fail "the number field does not show what was typed"
kill -TERM "$pid"
wait_exit "$pid" || fail "exit code $?"

[ "$(cd "$APP" && ls)" = "$(printf '%s\n' collatz.dll collatz.ini quillora quillora-cipher quillora-http.so quillora-print.so quillora-sound.so)" ] \
  || fail "unexpected files: $(cd "$APP" && ls | tr '\n' ' ')"
"$APP/quillora-cipher" decrypt "$APP/collatz.dll" "$WORK/plain.db" || fail "cannot decipher"
[ "$(sqlite3 "$WORK/plain.db" 'SELECT count(*) FROM numero')" = 0 ] || fail "table numero not empty"
"$APP/quillora-cipher" decrypt "$APP/collatz.ini" "$WORK/plain.ini"
grep -q '^Lang=1' "$WORK/plain.ini" || fail "settings: $(cat "$WORK/plain.ini")"
echo "PASS"
