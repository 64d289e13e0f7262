#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# On the first run the main window opens at the centre of the screen, its
# frame and title bar counted.
. "$(dirname "$0")/lib.sh"
start_xvfb
start_window_manager
make_installation

start_first_run
wait_until 30 window_centred "$MAIN_WINDOW" ||
  fail "frame ${FW}x$FH at $FX,$FY is not centred on the screen"
[ "$FH" -gt 667 ] || fail "no frame around the window (${FW}x$FH)"

kill -TERM "$PID"
wait_exit "$PID" || fail "exit code $?"
echo "PASS"
