#!/bin/sh
# On the first run the main window opens at the centre of the screen, its
# frame and title bar counted.
. "$(dirname "$0")/lib.sh"
start_xvfb
start_window_manager
make_installation

start_first_run
eval "$(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print "SW="d[1]; print "SH="d[2]}')"
# The frame is the window the window manager puts the program's window in.
frame_geometry() {
  frame=$(xwininfo -tree -id "$MAIN_WINDOW" | awk '/Parent window id/{print $4}')
  eval "$(xwininfo -id "$frame" | awk '/Absolute upper-left X/{print "FX="$4} /Absolute upper-left Y/{print "FY="$4} /Width:/{print "FW="$2} /Height:/{print "FH="$2}')"
}
centred=""
for _ in $(seq 50); do
  frame_geometry
  dx=$((FX + FW / 2 - SW / 2))
  dy=$((FY + FH / 2 - SH / 2))
  if [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]; then centred=yes; break; fi
  sleep 0.1
done
[ -n "$centred" ] || fail "frame ${FW}x$FH at $FX,$FY is not centred on the ${SW}x$SH screen"
[ "$FH" -gt 667 ] || fail "no frame around the window (${FW}x$FH)"

kill -TERM "$PID"
wait_exit "$PID" || fail "exit code $?"
echo "PASS"
