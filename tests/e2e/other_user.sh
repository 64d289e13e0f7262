#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The installed program shared by users (run as another user with setpriv):
# an ordinary user's first start makes a private data folder whose lock no
# other user can take; root started on that user's files (sudo -E) is
# refused with a message and exit code 1 and changes no file or owner; the
# user started on root's portable folder is refused the same way. Needs
# root (skipped without).
. "$(dirname "$0")/lib.sh"
[ "$(id -u)" = 0 ] || { echo "SKIP: running as other users needs root"; exit 77; }
chmod 711 "$WORK" # other users pass through to their own folders
start_xvfb
make_installed_layout
chmod -R a+rX "$PREFIX"

USER_ID=65534    # nobody
STRANGER_ID=65533
USER_HOME="$WORK/user"
mkdir -p "$USER_HOME/runtime"
chmod 700 "$USER_HOME/runtime"
chown -R "$USER_ID:$USER_ID" "$USER_HOME"
DATA="$USER_HOME/data/Quillora"

# Runs a command as the given user, in that user's session, in place of
# the shell that calls it (so that $! of "as_user ... &" is the command).
as_user() {
  id=$1
  shift
  exec setpriv --reuid="$id" --regid="$id" --clear-groups env -i DISPLAY="$DISPLAY" HOME="$USER_HOME" \
    XDG_DATA_HOME="$USER_HOME/data" XDG_RUNTIME_DIR="$USER_HOME/runtime" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "$@"
}

# A refused start: its error box is answered, and it must end with exit
# code 1 and the message in its log.
#   refused PID LOG MESSAGE
refused() {
  PIDS="$PIDS $1"
  press_enter_in "$(window_named Quillora)"
  code=0
  wait_exit "$1" || code=$?
  [ "$code" = 1 ] || fail "a refused start ended with $code: $(cat "$2")"
  grep -q "$3" "$2" || fail "message: $(cat "$2")"
}

# The user's first start, a calculation and a normal end.
as_user "$USER_ID" "$PROGRAM" >"$WORK/user.log" 2>&1 &
PID=$!
PIDS="$PIDS $PID"
press_enter_in "$(window_named Attention)"
window=$(window_named Quillora)
[ "$(stat -c '%a %u' "$DATA")" = "700 $USER_ID" ] || fail "data folder: $(stat -c '%a %U' "$DATA")"
[ "$(stat -c '%a %u' "$DATA/.quillora.lock")" = "600 $USER_ID" ] || fail "lock file: $(stat -c '%a %U' "$DATA/.quillora.lock")"
# Even with the folder opened to all, another user cannot take the lock.
chmod 755 "$DATA"
if (as_user "$STRANGER_ID" flock -n "$DATA/.quillora.lock" true) 2>/dev/null; then
  fail "another user took the lock"
fi
chmod 700 "$DATA"
window_geometry "$window"
calculate 27
logged() { [ -s "$DATA/collatz.txt" ]; }
wait_until 30 logged || fail "no log entry: $(cat "$WORK/user.log")"
kill -TERM "$PID"
wait_exit "$PID" || fail "the user's run ended with $?: $(cat "$WORK/user.log")"
[ "$(stat -c '%a' "$DATA/collatz.txt" "$DATA/collatz.ini" "$DATA/collatz.dll" | sort -u)" = 600 ] \
  || fail "the user's files are not private: $(ls -la "$DATA")"
state() { ls -ln --time-style=+ "$1"; digest "$1"/collatz.*; }
before=$(state "$DATA")

# Root on the user's files, as sudo -E starts it.
HOME="$USER_HOME" XDG_DATA_HOME="$USER_HOME/data" "$PROGRAM" >"$WORK/root.log" 2>&1 &
refused $! "$WORK/root.log" "\"$DATA\" belongs to the user nobody"
[ "$(state "$DATA")" = "$before" ] || fail "root changed the user's files: $(state "$DATA")"

# The user on root's portable folder.
make_installation
chmod 755 "$WORK/app"
portable_before=$(ls -ln --time-style=+ "$WORK/app")
as_user "$USER_ID" "$WORK/app/quillora" >"$WORK/portable.log" 2>&1 &
refused $! "$WORK/portable.log" "\"$WORK/app\" belongs to the user root"
[ "$(ls -ln --time-style=+ "$WORK/app")" = "$portable_before" ] || fail "root's folder changed"
echo "PASS"
