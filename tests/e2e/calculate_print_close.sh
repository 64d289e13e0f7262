#!/bin/sh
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
sleep 0.5
locate_main_window "$window"
calculate 27
sleep 1
shot="$WORK/after-27.png"
import -window root "$shot"

# The grid holds rows (dark text below its title row), the chart a green line.
count_pixels() { # region x y w h, colour test as an fx expression
  convert "$shot" -crop "$3x$4+$((WX + $1))+$((WY + MENU + $2))" +repage -fx "$5" -format '%[fx:mean*w*h]' info:
}
rows=$(count_pixels 20 45 400 170 'intensity<0.4 ? 1 : 0')
line=$(count_pixels 40 280 620 330 '(g>0.35 && r<0.25 && b<0.4) ? 1 : 0')
[ "${rows%.*}" -gt 500 ] || fail "the grid shows no rows ($rows dark pixels)"
[ "${line%.*}" -gt 300 ] || fail "the chart shows no line ($line green pixels)"
[ -z "${SCREENSHOT:-}" ] || import -window "$window" "$SCREENSHOT"

click_at $((432 + 60)) $((95 + 12)) # Print chart
printed=""
for _ in $(seq 150); do
  printed=$(ls "$PDF_OUT"/*.pdf 2>/dev/null | head -n 1 || true)
  [ -n "$printed" ] && [ -z "$(lpstat -o QuilloraTestPDF 2>/dev/null)" ] && break
  sleep 0.2
done
[ -n "$printed" ] || fail "nothing printed"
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
