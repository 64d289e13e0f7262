#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# A second copy started while one runs shows its notice, ends with exit code
# 0, and leaves the first copy's working files alone: from the same session,
# and from another one (another runtime folder) on the same files; in the
# portable layout, and in the installed layout on the user's very first
# start (the data folder is made by that start).
. "$(dirname "$0")/lib.sh"
start_xvfb

for layout in portable installed; do
  if [ "$layout" = portable ]; then make_installation; else make_installed_layout; fi
  start_first_run
  first=$PID
  before=$(digest "$APP/d/collatz.db" "$APP/d/collatz.dat")

  other_session="$WORK/other-runtime-$layout"
  mkdir -m 700 "$other_session"
  for runtime in "$XDG_RUNTIME_DIR" "$other_session"; do
    XDG_RUNTIME_DIR=$runtime "$PROGRAM" &
    second=$!
    notice=$(window_of "$second")
    # The notice has an empty title, not the program's name.
    title=$(xprop -id "$notice" _NET_WM_NAME | sed 's/^[^=]*= *//')
    [ -z "$title" ] || [ "$title" = '""' ] || fail "$layout: the notice is titled $title"
    kill -0 "$first" || fail "$layout: the first copy ended"
    [ "$(digest "$APP/d/collatz.db" "$APP/d/collatz.dat")" = "$before" ] || fail "$layout: working files changed"
    press_enter_in "$notice"
    wait_exit "$second" || fail "$layout: second copy ($runtime) exit code $?"
    [ "$(digest "$APP/d/collatz.db" "$APP/d/collatz.dat")" = "$before" ] || fail "$layout: working files changed"
    kill -0 "$first" || fail "$layout: the first copy ended"
  done

  kill -TERM "$first"
  wait_exit "$first" || fail "$layout: first copy exit code $?"
  [ ! -e "$APP/d" ] || fail "$layout: working folder left"
  "$CIPHER" decrypt "$APP/collatz.ini" "$WORK/plain.ini" || fail "$layout: settings not protected"
  grep -q '^Lang=1' "$WORK/plain.ini" || fail "$layout: settings: $(cat "$WORK/plain.ini")"
done
echo "PASS"
