#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# A stored window position is kept where the whole window fits on the
# screen, and moved only as far as it must to fit (a position stored at a
# scale factor of 1 and restored at 1.5 on a 1280x1024 screen); a position
# that lies on no screen now opens the window centred.
. "$(dirname "$0")/lib.sh"
start_xvfb
start_window_manager
make_installation

# The frame (the window the window manager puts the window in): FX, FY, FW, FH.
frame_geometry() {
  frame=$(xwininfo -tree -id "$1" | awk '/Parent window id/{print $4}')
  eval "$(xwininfo -id "$frame" | awk '/Absolute upper-left X/{print "FX="$4} /Absolute upper-left Y/{print "FY="$4} /Width:/{print "FW="$2} /Height:/{print "FH="$2}')"
}
frame_at() { frame_geometry "$1" && [ "$FX" -eq "$2" ] && [ "$FY" -eq "$3" ]; }
frame_on_screen() {
  frame_geometry "$1" && [ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] && [ $((FX + FW)) -le 1280 ] && [ $((FY + FH)) -le 1024 ]
}

# scale factor | stored left and top | where the frame must stand
while IFS='|' read -r scale left top expected; do
  export QT_SCALE_FACTOR="$scale"
  write_settings 3 "$left" "$top"
  "$PROGRAM" &
  PID=$!
  PIDS="$PIDS $PID"
  MAIN_WINDOW=$(window_named Quillora)
  case "$expected" in
  stored) wait_until 30 frame_at "$MAIN_WINDOW" "$left" "$top" ||
    fail "scale $scale, stored $left,$top: frame ${FW}x$FH at $FX,$FY" ;;
  whole) wait_until 30 frame_on_screen "$MAIN_WINDOW" ||
    fail "scale $scale, stored $left,$top: frame ${FW}x$FH at $FX,$FY is not whole on the 1280x1024 screen" ;;
  centred) wait_until 30 window_centred "$MAIN_WINDOW" ||
    fail "scale $scale, stored $left,$top: frame ${FW}x$FH at $FX,$FY is not centred" ;;
  esac
  # The whole frame lies on the screen in every case.
  frame_on_screen "$MAIN_WINDOW" || fail "scale $scale, stored $left,$top: frame ${FW}x$FH at $FX,$FY"
  kill -TERM "$PID"
  wait_exit "$PID" || fail "exit code $?"
done <<'CASES'
1|460|292|stored
1|900|292|whole
1.5|460|292|whole
1.5|800|600|whole
1|-5000|292|centred
1|5000|5000|centred
CASES
echo "PASS"
