#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# A release that passes its trial start (--self-check) yet breaks on every
# real start, installed through the wizard of the real program: the user's
# next start must come up as the previous version, say so in the user's
# language, ask the server again (which does not offer that version any
# more), and install the fixed release that follows. One case for each way
# a release breaks; the user's files are never touched by the rollback.
#   update_rollback.sh BUILD-APP [CASE...]   (default: every case)
. "$(dirname "$0")/lib.sh"
: "${QUILLORA_SIGN:?the signing tool of the build}"
shift
CASES=${*:-"aborts exits-1 crashes-after-window needs-missing-library breaks-with-display hangs-before-window"}
BROKEN=1.0.0.59
FIXED=1.0.0.60
start_xvfb
start_window_manager
SERVER="$WORK/server"
SERVED="$SERVER/wuTestWU"
mkdir -p "$SERVED"
start_http_server "$SERVER"

# The new "quillora" of each broken release: it passes --self-check (run
# without a display) and then breaks as its name says.
broken_program() {
  printf '#!/bin/sh\n[ "$*" = --self-check ] && exit 0\n'
  case $1 in
  aborts) echo 'kill -ABRT $$' ;;
  exits-1) echo 'exit 1' ;;
  crashes-after-window)
    echo 'xmessage -title "broken release" "a window" & shown=$!'
    echo 'xdotool search --sync --onlyvisible --pid $shown >/dev/null; kill $shown; kill -SEGV $$' ;;
  needs-missing-library) echo "exec '$WORK/needs-absent-library'" ;;
  breaks-with-display) echo '[ -z "$DISPLAY$WAYLAND_DISPLAY" ] && exit 0; kill -SEGV $$' ;;
  hangs-before-window) echo 'exec sleep 3600' ;;
  esac
}
# A program that the loader refuses on the real start: it needs a library
# that lies nowhere the loader looks.
: "${QUILLORA_NEEDS_ABSENT_LIBRARY:=$BUILD_APP/../tests/webupdate/needs_absent_library}"
cp "$QUILLORA_NEEDS_ABSENT_LIBRARY" "$WORK/needs-absent-library"

publish() {
  rm -f "$SERVED"/quillora* "$SERVED"/TestWU.INF*
  cp "$1" "$SERVED/quillora"
  chmod 755 "$SERVED/quillora"
  publish_release "$SERVED" "$2"
}

requests() { grep -c "\"GET /wuTestWU/$1 " "$WORK/server.log" || true; }
requested() { [ "$(requests "$2")" -ge "$1" ]; }
key_brings_request() {
  requested "$1" "$2" && return 0
  xdotool windowfocus --sync "$WIZARD" key Return 2>/dev/null || true
  wait_until "$([ "$2" = quillora ] && echo 4 || echo 1)" requested "$1" "$2"
}
next_page_asks() { wait_until 60 key_brings_request "$@" || fail "$CASE: $2 was not asked for"; }

# Starts the program, which must find the release and open its wizard, and
# goes through the wizard to the end of the installation: the new release
# is staged, pending, and the program ends as the user ends it.
install_through_wizard() {
  "$APP/quillora" 2>>"$WORK/$CASE.log" &
  PID=$!
  PIDS="$PIDS $PID"
  WIZARD=$(window_named "New version available")
  checks=$(($(requests TestWU.INF.sig) + 1))
  downloads=$(($(requests quillora) + 1))
  next_page_asks "$checks" TestWU.INF.sig
  next_page_asks "$downloads" quillora
  wait_until 60 pending "$1" || fail "$CASE: the wizard did not install $1: $(tail -3 "$WORK/$CASE.log")"
  kill -TERM "$PID"
  wait_exit "$PID" || fail "$CASE: the program ended with $?"
}
pending() { grep -q "^pending $1 0\$" "$APP/update-release" 2>/dev/null; }
user_files() { digest "$APP/collatz.ini" "$APP/collatz.dll" "$APP/collatz.txt"; }
leftovers() { ls -A "$APP" | grep -E '^update-(new|old|copy)\.|^update-(journal|undo)' || true; }
small_window() {
  for id in $(xdotool search --onlyvisible --pid "$PID" --name '^Quillora$' 2>/dev/null); do
    width=$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/{print $2}')
    [ "${width:-0}" -lt 600 ] && { echo "$id"; return 0; }
  done
  return 1
}

for CASE in $CASES; do
  rm -rf "$WORK/app"
  make_installation
  write_settings 2 100 100 # German, so that the notice is in German
  printf 'a log entry of the user\r\n' >"$APP/collatz.txt"
  broken_program "$CASE" >"$WORK/broken"
  publish "$WORK/broken" "$BROKEN"
  point_update_check_here 10
  install_through_wizard "$BROKEN"
  before=$(user_files)
  asked=$(requests TestWU.INF)

  # The user's next start: the previous version, a notice, the main window.
  "$APP/quillora" 2>>"$WORK/$CASE.log" &
  PID=$!
  PIDS="$PIDS $PID"
  wait_until 90 small_window >/dev/null || fail "$CASE: no notice: $(tail -5 "$WORK/$CASE.log")"
  [ "$(user_files)" = "$before" ] || fail "$CASE: the rollback changed the user's files"
  grep -q "refused version $BROKEN\|version $BROKEN was refused" "$WORK/$CASE.log" || fail "$CASE: no refusal logged"
  grep -q "Version $BROKEN of the program could not start" "$WORK/$CASE.log" || fail "$CASE: the notice was not logged"
  press_enter_in "$(small_window)"
  MAIN_WINDOW=$(wait_for_window --pid "$PID" --name '^Quillora$')
  [ "$(requests TestWU.INF)" -gt "$asked" ] || fail "$CASE: the server was not asked again"
  grep -q "version $BROKEN is not offered" "$WORK/$CASE.log" || fail "$CASE: the refused version was offered again"
  xdotool search --onlyvisible --name '^New version available$' >/dev/null 2>&1 && fail "$CASE: the wizard came"
  cmp -s "$APP/quillora" "$BUILD_APP/quillora" || fail "$CASE: the previous program is not in place"
  [ -z "$(leftovers)" ] || fail "$CASE: left $(leftovers | tr '\n' ' ')"
  grep -qx "refused $BROKEN" "$APP/update-release" || fail "$CASE: record: $(cat "$APP/update-release")"
  kill -TERM "$PID"
  wait_exit "$PID" || fail "$CASE: the restored program ended with $?"

  # The fixed release is offered, installed and proves itself: the real
  # program, marked.
  { cat "$BUILD_APP/quillora"; printf '\nrelease %s\n' "$FIXED"; } >"$WORK/fixed"
  publish "$WORK/fixed" "$FIXED"
  install_through_wizard "$FIXED"
  "$APP/quillora" 2>>"$WORK/$CASE.log" &
  PID=$!
  PIDS="$PIDS $PID"
  wait_for_window --pid "$PID" --name '^Quillora$' >/dev/null
  wait_until 60 cmp -s "$APP/quillora" "$WORK/fixed" || fail "$CASE: the fixed release was not put in place"
  wait_until 10 test -z "$(leftovers)" || fail "$CASE: left $(leftovers | tr '\n' ' ')"
  kill -TERM "$PID"
  wait_exit "$PID" || fail "$CASE: the fixed release ended with $?"
  echo "$CASE: restored, then $FIXED installed"
done
echo "PASS"
