#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# A second copy started while one runs shows its notice, ends with exit code
# 0, and leaves the first copy's working files alone: from the same session,
# and from another one (another runtime folder) on the same installation.
. "$(dirname "$0")/lib.sh"
start_xvfb
make_installation

start_first_run
first=$PID
before=$(digest "$APP/d/collatz.db" "$APP/d/collatz.dat")

other_session="$WORK/other-runtime"
mkdir -m 700 "$other_session"
for runtime in "$XDG_RUNTIME_DIR" "$other_session"; do
  XDG_RUNTIME_DIR=$runtime "$APP/quillora" &
  second=$!
  notice=$(window_of "$second")
  # The notice has an empty title, not the program's name.
  title=$(xprop -id "$notice" _NET_WM_NAME | sed 's/^[^=]*= *//')
  [ -z "$title" ] || [ "$title" = '""' ] || fail "the notice is titled $title"
  kill -0 "$first" || fail "the first copy ended"
  [ "$(digest "$APP/d/collatz.db" "$APP/d/collatz.dat")" = "$before" ] || fail "working files changed"
  press_enter_in "$notice"
  wait_exit "$second" || fail "second copy ($runtime) exit code $?"
  [ "$(digest "$APP/d/collatz.db" "$APP/d/collatz.dat")" = "$before" ] || fail "working files changed"
  kill -0 "$first" || fail "the first copy ended"
done

kill -TERM "$first"
wait_exit "$first" || fail "first copy exit code $?"
[ ! -e "$APP/d" ] || fail "working folder left"
echo "PASS"
