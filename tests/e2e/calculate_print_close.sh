#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# A person's session with the real program under a window manager: type 27,
# press Calculate, look at the grid and the chart, print the chart on the
# default printer (a CUPS PDF queue), close with the title bar; then the
# log, the settings and the database on disk.
. "$(dirname "$0")/lib.sh"
start_xvfb
start_window_manager
start_pdf_printer
make_installation

start_first_run
pid=$PID
window=$MAIN_WINDOW
wait_until 30 window_centred "$window" || fail "the main window was not placed at the centre"
window_geometry "$window"

calculate 27

# The grid holds rows (dark text below its title row), the chart a green line.
shot="$WORK/after-27.png"
rows="" line=""
calculated() {
  import -window root "$shot"
  rows=$(count_pixels "$shot" 20 45 400 170 'intensity<0.4 ? 1 : 0')
  line=$(count_pixels "$shot" 40 280 620 330 '(g>0.35 && r<0.25 && b<0.4) ? 1 : 0')
  [ "${rows%.*}" -gt 500 ] && [ "${line%.*}" -gt 300 ]
}
wait_until 60 calculated ||
  fail "the grid shows no rows ($rows dark pixels) or the chart no line ($line green pixels)"
[ -z "${SCREENSHOT:-}" ] || import -window "$window" "$SCREENSHOT"

click_at $((432 + 60)) $((95 + 12)) # Print chart
printed_and_done() {
  printed=$(ls "$PDF_OUT"/*.pdf 2>/dev/null | head -n 1 || true)
  [ -n "$printed" ] && [ -z "$(lpstat -o QuilloraTestPDF 2>/dev/null)" ]
}
wait_until 60 printed_and_done || fail "nothing printed"
case "$(basename "$printed")" in *DBChart*) ;; *) fail "job not named DBChart: $printed" ;; esac
pdftoppm -r 30 -png "$printed" "$WORK/printed"
[ "$(ls "$WORK"/printed*.png | wc -l)" = 1 ] || fail "the job is not one page"

close_by_title_bar "$window"
wait_exit "$pid" || fail "exit code $?"

tr -d '\r' < "$APP/collatz.txt" > "$WORK/log.txt"
[ "$(wc -l < "$WORK/log.txt")" = 4 ] || fail "log: $(cat "$WORK/log.txt")"
[ "$(sed -n 2p "$WORK/log.txt" | iconv -f WINDOWS-1252 -t UTF-8)" = "--> Número digitado: 27" ] || fail "log line 2"
[ "$(sed -n 3p "$WORK/log.txt" | iconv -f WINDOWS-1252 -t UTF-8)" = "--> Total de cálculos: 111" ] || fail "log line 3"
[ "$(grep -c "$(printf '\r$')" "$APP/collatz.txt")" = 4 ] || fail "log lines not ended by CR LF"
"$APP/quillora-cipher" decrypt "$APP/collatz.ini" "$WORK/settings.ini"
grep -q "^Lang=1" "$WORK/settings.ini" || fail "settings: $(cat "$WORK/settings.ini")"
"$APP/quillora-cipher" decrypt "$APP/collatz.dll" "$WORK/plain.db"
[ "$(sqlite3 "$WORK/plain.db" 'SELECT count(*) FROM numero')" = 0 ] || fail "table numero not empty"
[ ! -e "$APP/d" ] || fail "working folder left"
echo "PASS"
