#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# At a scale factor of 2 on a 1280x1024 screen the main window is larger
# than the screen: it opens at the screen's top-left corner, so that its
# title bar and menu can be reached, and it is not made smaller than its
# designed size.
. "$(dirname "$0")/lib.sh"
start_xvfb
start_window_manager
make_installation
export QT_SCALE_FACTOR=2

start_first_run
frame_placed() {
  frame=$(xwininfo -tree -id "$MAIN_WINDOW" | awk '/Parent window id/{print $4}')
  eval "$(xwininfo -id "$frame" | awk '/Absolute upper-left X/{print "FX="$4} /Absolute upper-left Y/{print "FY="$4} /Width:/{print "FW="$2} /Height:/{print "FH="$2}')"
  [ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] && [ "$FX" -le 1 ] && [ "$FY" -le 1 ]
}
wait_until 30 frame_placed || fail "frame ${FW}x$FH at $FX,$FY: its top-left corner is not the screen's"
eval "$(xwininfo -id "$MAIN_WINDOW" | awk '/Width:/{print "WW="$2} /Height:/{print "WH="$2}')"
[ "$WW" -ge $((2 * 667)) ] && [ "$WH" -ge $((2 * 647)) ] || fail "the window is ${WW}x$WH, smaller than designed"

kill -TERM "$PID"
wait_exit "$PID" || fail "exit code $?"
echo "PASS"
