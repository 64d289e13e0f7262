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
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_xvfb() {
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    PIDS="$PIDS $!"
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
  done
  fail "Xvfb did not start"
}

# A fresh installation folder: the program and the protected database.
make_installation() {
  APP="$WORK/app"
  mkdir -p "$APP"
  cp "$BUILD_APP/quillora" "$BUILD_APP/quillora-cipher" "$BUILD_APP/collatz.dll" "$APP/"
}

# Waits for a visible window of a process and prints its id.
window_of() {
  pid=$1
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window of process $pid"
}

window_named() {
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window named $1"
}

press_enter_in() {
  xdotool windowfocus --sync "$1" key Return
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
