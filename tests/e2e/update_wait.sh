#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The check at start against a server that accepts and never answers: it
# must never look dead and never keep the user from leaving. A SIGTERM at a
# start box or during the check ends the program through its close steps; on the next
# start the "looking for a new version" window appears, and its Cancel opens
# the main window at once.
. "$(dirname "$0")/lib.sh"
start_xvfb
start_window_manager
make_installation

# A server that takes every connection and says nothing; it writes a line
# for each one.
: >"$WORK/silent.out"
/usr/bin/python3 -u -c '
import socket
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen()
print("port", server.getsockname()[1])
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
    print("accepted")
' >"$WORK/silent.out" 2>&1 &
PIDS="$PIDS $!"
silent_port() {
  PORT=$(sed -n 's/^port \([0-9]*\)$/\1/p' "$WORK/silent.out")
  [ -n "$PORT" ]
}
wait_until 30 silent_port || fail "the silent server did not start"
accepted() { grep -c '^accepted$' "$WORK/silent.out" || true; }
accepted_at_least() { [ "$(accepted)" -ge "$1" ]; }

"${QUILLORA_SIGN:?the signing tool of the build}" keygen "$WORK/root.key" "$WORK/root.pub" >/dev/null
point_update_check_here 60

# 0. SIGTERM at a start box, before the check.
"$APP/quillora" &
pid=$!
PIDS="$PIDS $pid"
window_named Attention >/dev/null
kill -TERM "$pid"
wait_exit "$pid" || fail "SIGTERM at the start box: exit code $?"
[ ! -e "$APP/d" ] || fail "SIGTERM at the start box left the working folder"
[ "$(accepted)" = 0 ] || fail "the check ran after SIGTERM"

# 1. SIGTERM while the check at start waits.
"$APP/quillora" &
pid=$!
PIDS="$PIDS $pid"
press_enter_in "$(window_named Attention)" # first start: no settings yet
wait_until 60 accepted_at_least 1 || fail "the check at start did not ask the server"
kill -TERM "$pid"
wait_exit "$pid" || fail "SIGTERM during the check: exit code $?"
[ -f "$APP/collatz.ini" ] || fail "SIGTERM during the check: the settings were not protected"
"$APP/quillora-cipher" decrypt "$APP/collatz.dll" "$WORK/plain.db" || fail "database not protected"
[ "$(sqlite3 "$WORK/plain.db" 'SELECT count(*) FROM numero')" = 0 ] || fail "table numero not empty"
[ ! -e "$APP/d" ] || fail "SIGTERM during the check left the working folder"

# 2. The window of a slow check, and its Cancel.
"$APP/quillora" &
pid=$!
PIDS="$PIDS $pid"
busy=$(window_of "$pid")
[ "$(accepted)" -ge 2 ] || fail "a window came before the check asked the server"
eval "$(xdotool getwindowgeometry --shell "$busy")"
[ "$WIDTH" -lt 600 ] || fail "the first window is not the small wait window (width $WIDTH)"
xdotool windowfocus --sync "$busy" || fail "the wait window takes no focus"
main_window_open() {
  main=$(xdotool search --onlyvisible --pid "$pid" --name '^Quillora$' 2>/dev/null | grep -vx "$busy" | head -n 1 || true)
  [ -n "$main" ]
}
started=$(date +%s%N)
xdotool key Escape
wait_until 30 --every 0.01 main_window_open || fail "Cancel did not open the main window"
ended=$(date +%s%N)
elapsed=$(((ended - started) / 1000000))
[ "$elapsed" -lt 500 ] || fail "the main window came ${elapsed} ms after Cancel"
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" -ge 600 ] || fail "the window after Cancel is not the main window (width $WIDTH)"
kill -TERM "$pid"
wait_exit "$pid" || fail "exit code $?"
[ ! -e "$APP/d" ] || fail "working folder left"
echo "PASS (main window ${elapsed} ms after Cancel)"
