# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Helpers for driving the real program under Xvfb. Sourced by the e2e tests.
# Usage: . lib.sh <installation folder of the build>
# A caller may give the work folder in E2E_WORK (made and empty); it is removed at the end.
set -eu

BUILD_APP=$1
WORK=${E2E_WORK:-$(mktemp -d)}
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LANG=C.UTF-8
unset QT_QPA_PLATFORM
PIDS=""

cleanup() {
  for pid in $PIDS; do kill "$pid" 2>/dev/null || true; done
  for pid in $PIDS; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$WORK/xvfb.log" ] && sed 's/^/Xvfb: /' "$WORK/xvfb.log" >&2
  exit 1
}

# Runs a command every tenth of a second (or every STEP seconds) until it
# succeeds; returns 1 when it has not after SECONDS. The tests wait for what
# they can watch, never for a fixed time, and the limits are generous: a
# loaded machine or a sanitizer build is slow. A shorter step serves where
# the time until the command succeeds is measured.
#   wait_until SECONDS [--every STEP] command [arguments...]
wait_until() {
  local deadline step
  deadline=$(($(date +%s) + $1))
  shift
  step=0.1
  if [ "$1" = --every ]; then
    step=$2
    shift 2
  fi
  until "$@"; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    sleep "$step"
  done
}

process_gone() { ! kill -0 "$1" 2>/dev/null; }
window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# Xvfb picks a free display itself and tells us which (XVFB is its process).
# It must not reset when our probe disconnects: a resetting server refuses
# the next client.
start_xvfb() {
  : >"$WORK/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB=$!
  PIDS="$PIDS $XVFB"
  wait_until 30 xvfb_ready || fail "Xvfb did not start"
}

xvfb_ready() {
  [ -s "$WORK/display" ] || return 1
  export DISPLAY=":$(cat "$WORK/display")"
  xdpyinfo >/dev/null 2>&1
}

# A fresh installation folder: the program, its modules and the protected
# database. APP is the folder of the user's files (here the installation
# folder itself), PROGRAM and CIPHER the two commands.
make_installation() {
  APP="$WORK/app"
  mkdir -p "$APP"
  cp "$BUILD_APP/quillora" "$BUILD_APP/quillora-cipher" "$BUILD_APP"/quillora-*.so "$BUILD_APP/collatz.dll" "$APP/"
  PROGRAM="$APP/quillora"
  CIPHER="$APP/quillora-cipher"
}

# A fresh installed layout: the build installed under a prefix of its own
# (cmake --install), run by a user whose home and data folder are the
# test's own; the data folder does not exist before the first start. Sets
# PREFIX, PROGRAM, CIPHER and APP (the user's data folder).
# Protected settings for the installation made by make_installation: the
# window at LEFT,TOP in language LANG (a language number), so that no
# first-start box shows.
#   write_settings LANG LEFT TOP
write_settings() {
  printf '[General]\r\nLeft=%s\r\nTop=%s\r\nLang=%s\r\n' "$2" "$3" "$1" >"$WORK/settings.ini"
  "$APP/quillora-cipher" encrypt "$WORK/settings.ini" "$APP/collatz.ini"
}

make_installed_layout() {
  PREFIX="$WORK/prefix"
  cmake --install "$BUILD_APP/.." --prefix "$PREFIX" >"$WORK/install.log" 2>&1 \
    || fail "cmake --install: $(cat "$WORK/install.log")"
  export HOME="$WORK/home" XDG_DATA_HOME="$WORK/data"
  mkdir -p "$HOME"
  PROGRAM="$PREFIX/bin/quillora"
  CIPHER="$PREFIX/bin/quillora-cipher"
  APP="$XDG_DATA_HOME/Quillora"
}

# Waits for the first visible window that "xdotool search" finds with the
# given criteria and prints its id.
wait_for_window() {
  wait_until 60 find_window "$@" || fail "no window: $*"
  echo "$FOUND_WINDOW"
}

find_window() {
  FOUND_WINDOW=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1 || true)
  [ -n "$FOUND_WINDOW" ]
}

window_of() { wait_for_window --pid "$1"; }
window_named() { wait_for_window --name "^$1\$"; }

# Starts the program of the installation for the first time: answers the
# warning about the missing settings and waits for the main window. Sets
# PID and MAIN_WINDOW.
start_first_run() {
  "$PROGRAM" &
  PID=$!
  PIDS="$PIDS $PID"
  press_enter_in "$(window_named Attention)"
  MAIN_WINDOW=$(window_named Quillora)
}

# Presses Enter in a window until it goes away (a key sent before the
# window takes the focus would be lost, so a key that changed nothing within
# a second is sent again).
press_enter_in() {
  [ -n "$1" ] || fail "no window to press Enter in"
  wait_until 60 enter_closes "$1" || fail "window $1 did not go away"
}

enter_closes() {
  xdotool windowfocus --sync "$1" key Return 2>/dev/null || true
  wait_until 1 window_gone "$1"
}

# Waits for the process to end and returns its exit code.
wait_exit() {
  wait_until 60 process_gone "$1" || fail "process $1 did not end"
  wait "$1"
}

digest() {
  sha256sum "$@" | cut -d' ' -f1 | tr '\n' ' '
}

# Starts openbox and waits until it manages the screen (it announces itself
# on the root window).
start_window_manager() {
  openbox >/dev/null 2>&1 &
  PIDS="$PIDS $!"
  wait_until 30 window_manager_running || fail "the window manager did not start"
}

window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Under a window manager, on a first run: the window's frame (the window
# the window manager puts it in) stands at the centre of the screen. Sets
# FX, FY, FW and FH to the frame's geometry.
window_centred() {
  eval "$(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print "SW="d[1]; print "SH="d[2]}')"
  frame=$(xwininfo -tree -id "$1" | awk '/Parent window id/{print $4}')
  eval "$(xwininfo -id "$frame" | awk '/Absolute upper-left X/{print "FX="$4} /Absolute upper-left Y/{print "FY="$4} /Width:/{print "FW="$2} /Height:/{print "FH="$2}')"
  dx=$((FX + FW / 2 - SW / 2))
  dy=$((FY + FH / 2 - SH / 2))
  [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}

# Sets WX, WY (the window's upper-left corner on the screen) and MENU (the
# height of the menu bar above the main window's 647-pixel client area).
window_geometry() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/{print "WX="$4} /Absolute upper-left Y/{print "WY="$4} /Height:/{print "WH="$2}')"
  MENU=$((WH - 647))
}

# Clicks at a point given in the main window's client coordinates.
click_at() { xdotool mousemove --sync $((WX + $1)) $((WY + MENU + $2)) click 1; }

# Types the number into the entry field and presses Calculate.
calculate() {
  click_at $((432 + 60)) $((23 + 11)) # the number field
  xdotool type --delay 30 "$1"
  click_at $((432 + 60)) $((57 + 12)) # Calculate
}

# How many pixels of a screenshot of the whole screen pass a colour test
# (an fx expression), in a region given in the main window's client
# coordinates (window_geometry sets them).
#   count_pixels shot x y width height expression
count_pixels() {
  convert "$1" -crop "$4x$5+$((WX + $2))+$((WY + MENU + $3))" +repage -fx "$6" -format '%[fx:mean*w*h]' info:
}

# Clicks the close button at the right end of the window's title bar.
close_by_title_bar() {
  frame=$(xwininfo -tree -id "$1" | awk '/Parent window id/{print $4}')
  eval "$(xwininfo -id "$frame" | awk '/Absolute upper-left X/{print "FX="$4} /Absolute upper-left Y/{print "FY="$4} /Width:/{print "FW="$2}')"
  xdotool mousemove --sync $((FX + FW - 10)) $((FY + 9)) click 1
}

# Starts Python's HTTP server on 127.0.0.1 and a port it picks itself,
# serving the folder $1; its log of requests goes to $WORK/server.log.
# Sets PORT.
start_http_server() {
  : >"$WORK/server.out"
  : >"$WORK/server.log"
  /usr/bin/python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$1" \
    >"$WORK/server.out" 2>"$WORK/server.log" &
  PIDS="$PIDS $!"
  wait_until 30 http_server_port || fail "the HTTP server did not start"
}

http_server_port() {
  PORT=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$WORK/server.out")
  [ -n "$PORT" ]
}

# Points the installation's update check at the local server on $PORT and
# makes it trust the root key $WORK/root.pub; $1, when given, is the
# check's timeout in seconds.
point_update_check_here() {
  {
    printf '[Installation]\nUpdateHost=127.0.0.1:%s\n' "$PORT"
    [ -z "${1:-}" ] || printf 'UpdateTimeout=%s\n' "$1"
    printf 'UpdatePublicKey=%s\n' "$(cat "$WORK/root.pub")"
  } >"$APP/quillora.conf"
}

# The update server's trust chain in the folder $1 (served as /wuTestWU/),
# as a maintainer makes it with the signing tool $QUILLORA_SIGN: a root key
# $WORK/root.key, a release key $WORK/release.key, the root document and
# the key list that names the release key.
make_update_keys() {
  [ -e "$WORK/root.key" ] || "$QUILLORA_SIGN" keygen "$WORK/root.key" "$WORK/root.pub" >/dev/null
  [ -e "$WORK/release.key" ] || "$QUILLORA_SIGN" keygen "$WORK/release.key" "$WORK/release.pub" >/dev/null
  "$QUILLORA_SIGN" root --sign "$WORK/root.key" "$1" "$WORK/root.pub" >/dev/null
  "$QUILLORA_SIGN" keys --sign "$WORK/root.key" "$1" "$WORK/release.pub" >/dev/null
}

# Publishes the release in the folder $1 as version $2, signed with the
# release key; makes the trust chain first when the folder has none. Then
# either publish's options (--serial N) or the release's date and time.
publish_release() {
  release_folder=$1 release_version=$2
  shift 2
  [ -e "$release_folder/TestWU.KEYS" ] || make_update_keys "$release_folder"
  case "${1:-}" in
  --*) "$QUILLORA_SIGN" publish "$@" "$WORK/release.key" "$release_folder" "$release_version" >/dev/null ;;
  *) "$QUILLORA_SIGN" publish "$WORK/release.key" "$release_folder" "$release_version" "$@" >/dev/null ;;
  esac
}

cups_running() {
  lpstat -r 2>/dev/null | grep -q "is running"
}

# A CUPS server of our own with a PDF queue as the default printer; its jobs
# land in $PDF_OUT. An already running server is used and left running.
start_pdf_printer() {
  if ! cups_running; then
    mkdir -p /run/cups
    /usr/sbin/cupsd -f &
    CUPSD=$!
    PIDS="$PIDS $CUPSD"
    wait_until 30 cups_running || fail "CUPS did not start"
  fi
  lpadmin -p QuilloraTestPDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E || fail "no PDF queue"
  OLD_DEFAULT=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
  lpadmin -d QuilloraTestPDF
  PDF_OUT="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF" # cups-pdf writes into the job owner's home
  rm -f "$PDF_OUT"/*DBChart*.pdf
  trap 'stop_pdf_printer; cleanup' EXIT
}

stop_pdf_printer() {
  lpadmin -x QuilloraTestPDF 2>/dev/null || true
  [ -n "${OLD_DEFAULT:-}" ] && lpadmin -d "$OLD_DEFAULT" 2>/dev/null || true
  rm -f "$PDF_OUT"/*DBChart*.pdf
}
