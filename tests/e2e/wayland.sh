#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The program under a Wayland compositor (Weston, headless) with Qt's Wayland
# platform and no X server: it shows its window, calculates 27 (typed and
# pressed over AT-SPI, since a headless compositor has no input devices),
# logs the calculation and ends properly on SIGTERM. Run under
# dbus-run-session.
. "$(dirname "$0")/lib.sh"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run under dbus-run-session"
unset DISPLAY
export QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DISPLAY=quillora-test
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 >"$WORK/weston.log" 2>&1 &
PIDS="$PIDS $!"
wait_until 30 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "Weston did not start: $(cat "$WORK/weston.log")"

make_installation
# Settings that exist: no first-run notice to answer.
printf '[General]\r\nLang=3\r\n' >"$WORK/settings.ini"
"$APP/quillora-cipher" encrypt "$WORK/settings.ini" "$APP/collatz.ini"
"$APP/quillora" >"$WORK/program.log" 2>&1 &
PID=$!
PIDS="$PIDS $PID"

/usr/bin/python3 "$(dirname "$0")/atspi.py" calculate 27 >"$WORK/calculate" \
  || fail "calculating over AT-SPI: $(cat "$WORK/program.log")"
grep -qxF "chart name: Graph for number 27" "$WORK/calculate" \
  && grep -q "^chart description: 111 .*9232" "$WORK/calculate" \
  || fail "the chart does not show 27: $(cat "$WORK/calculate")"
kill -TERM "$PID"
wait_exit "$PID" || fail "exit code $?: $(cat "$WORK/program.log")"
grep -q "qt.qpa.xcb\|could not connect" "$WORK/program.log" && fail "the program looked for X: $(cat "$WORK/program.log")"
tr -d '\r' <"$APP/collatz.txt" | grep -qx -- "--> Number entered: 27" || fail "no log entry for 27: $(cat "$APP/collatz.txt")"
echo "PASS"
