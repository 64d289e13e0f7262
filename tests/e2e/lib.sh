# Helpers for driving the real program under Xvfb. Sourced by the e2e tests.
# Usage: . lib.sh <installation folder of the build>
set -eu

BUILD_APP=$1
WORK=$(mktemp -d)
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

# Xvfb picks a free display itself and tells us which. It must not reset
# when our probe disconnects: a resetting server refuses the next client.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  PIDS="$PIDS $!"
  for _ in $(seq 100); do
    if [ -s "$WORK/display" ]; then
      export DISPLAY=":$(cat "$WORK/display")"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    sleep 0.1
  done
  fail "Xvfb did not start"
}

# A fresh installation folder: the program and the protected database.
make_installation() {
  APP="$WORK/app"
  mkdir -p "$APP"
  cp "$BUILD_APP/quillora" "$BUILD_APP/quillora-cipher" "$BUILD_APP/collatz.dll" "$APP/"
}

# Waits for the first visible window that "xdotool search" finds with the
# given criteria and prints its id.
wait_for_window() {
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window: $*"
}

window_of() { wait_for_window --pid "$1"; }
window_named() { wait_for_window --name "^$1\$"; }

# Starts the program of the installation for the first time: answers the
# warning about the missing settings and waits for the main window. Sets
# PID and MAIN_WINDOW.
start_first_run() {
  "$APP/quillora" &
  PID=$!
  PIDS="$PIDS $PID"
  press_enter_in "$(window_named Attention)"
  MAIN_WINDOW=$(window_named Quillora)
}

# Presses Enter in a window until it goes away (a key sent before the
# window takes the focus would be lost).
press_enter_in() {
  [ -n "$1" ] || fail "no window to press Enter in"
  for _ in $(seq 30); do
    xdotool windowfocus --sync "$1" key Return 2>/dev/null || true
    sleep 0.2
    xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
  done
  fail "window $1 did not go away"
}

wait_exit() {
  pid=$1
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; return $?; }
    sleep 0.1
  done
  fail "process $pid did not end"
}

digest() {
  sha256sum "$@" | cut -d' ' -f1 | tr '\n' ' '
}

# Finds where the main window's client area lies, for click_at.
locate_main_window() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/{print "WX="$4} /Absolute upper-left Y/{print "WY="$4} /Height:/{print "WH="$2}')"
  MENU=$((WH - 647)) # the menu bar sits above the client area
}

# Clicks at x y of the main window's client area, as its form places controls.
click_at() { xdotool mousemove --sync $((WX + $1)) $((WY + MENU + $2)) click 1; }

# Types the number into the entry field and presses Calculate.
calculate() {
  click_at $((432 + 60)) $((23 + 11)) # the number field
  xdotool type --delay 30 "$1"
  click_at $((432 + 60)) $((57 + 12)) # Calculate
}

start_window_manager() {
  openbox >/dev/null 2>&1 &
  PIDS="$PIDS $!"
  sleep 0.5
}

# Clicks the close button at the right end of the window's title bar.
close_by_title_bar() {
  frame=$(xwininfo -tree -id "$1" | awk '/Parent window id/{print $4}')
  eval "$(xwininfo -id "$frame" | awk '/Absolute upper-left X/{print "FX="$4} /Absolute upper-left Y/{print "FY="$4} /Width:/{print "FW="$2}')"
  xdotool mousemove --sync $((FX + FW - 10)) $((FY + 9)) click 1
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
    for _ in $(seq 100); do cups_running && break; sleep 0.1; done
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
