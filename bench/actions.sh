#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The program's actions beside a minimal Qt program doing the least work
# they need (bench/minimal_actions.cpp), both running at once under Xvfb,
# clicked in turn so that a slower moment of the machine hits both alike.
# Each round: Calculate 27, Calculate 670617279 (the longest trajectory of a
# nine-digit entry), Calculate again without a key press, and Help > About.
# What counts is the CPU time of the process from the click (for About, the
# Enter on the menu entry) until it is idle again (build/bench/cpu-until-idle);
# the number is typed beforehand, unmeasured. Prints the medians and ratios;
# the third column is the minimal program committing each step on its own
# (minimal-actions-each-step), as the program must: what that costs is the
# difference between the two minimal programs.
#
# Usage: bench/actions.sh [BUILD_FOLDER [ROUNDS]]     (defaults: build, 5)
set -eu

BUILD=$(cd "${1:-build}" && pwd)
ROUNDS=${2:-5}
set -- "$BUILD/app"
. "$(cd "$(dirname "$0")/.." && pwd)/tests/e2e/lib.sh"

start_xvfb
make_installation
write_settings 1 0 0
# Each in a folder of its own, for its own database and log.
mkdir "$WORK/minimal" "$WORK/each"
cp "$BUILD/bench/minimal-actions" "$WORK/minimal/"
cp "$BUILD/bench/minimal-actions-each-step" "$WORK/each/"

"$PROGRAM" &
QUILLORA=$!
PIDS="$PIDS $QUILLORA"
QWIN=$(wait_for_window --all --pid "$QUILLORA" --name '^Quillora$')
"$WORK/minimal/minimal-actions" "$BUILD/bench/about-notes.html" &
MINIMAL=$!
PIDS="$PIDS $MINIMAL"
MWIN=$(wait_for_window --all --pid "$MINIMAL" --name '^Minimal$')
xdotool windowmove --sync "$MWIN" 0 0
"$WORK/each/minimal-actions-each-step" "$BUILD/bench/about-notes.html" &
EACH=$!
PIDS="$PIDS $EACH"
EWIN=$(wait_for_window --all --pid "$EACH" --name '^Minimal$')
xdotool windowmove --sync "$EWIN" 0 0

measure() { "$BUILD/bench/cpu-until-idle" "$@" | cut -d' ' -f1; }

# Brings the window to the front (no window manager: the windows overlap)
# and sets WX, WY and MENU for click_at.
front() {
  xdotool windowraise "$1"
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  window_geometry "$1"
}

# Types the number into the entry field; the pointer then rests on Calculate.
enter_number() {
  click_at $((432 + 60)) $((23 + 11))
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool mousemove --sync $((WX + 432 + 60)) $((WY + MENU + 57 + 12))
}

# One round of one program: PID WINDOW HELP-MENU-KEY RESULTS-FILE-PREFIX.
round() {
  front "$2"
  enter_number 27
  measure "$1" xdotool click 1 >>"$4.27"
  enter_number 670617279
  measure "$1" xdotool click 1 >>"$4.longest"
  measure "$1" xdotool click 1 >>"$4.again"
  xdotool key "$3" Up
  measure "$1" xdotool key Return >>"$4.about"
  about=$(wait_for_window --all --pid "$1" --name "$5")
  press_enter_in "$about"
}

# One unmeasured round each warms the file cache and the fonts.
round "$QUILLORA" "$QWIN" alt+a "$WORK/warm" '^Acerca \.\.\.$'
round "$MINIMAL" "$MWIN" alt+h "$WORK/warm" '^About$'
round "$EACH" "$EWIN" alt+h "$WORK/warm" '^About$'
for _ in $(seq "$ROUNDS"); do
  round "$QUILLORA" "$QWIN" alt+a "$WORK/program" '^Acerca \.\.\.$'
  round "$MINIMAL" "$MWIN" alt+h "$WORK/minimal" '^About$'
  round "$EACH" "$EWIN" alt+h "$WORK/each" '^About$'
done

median() {
  sort -n "$1" | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'
}
echo "CPU from the click until idle, median of $ROUNDS rounds"
echo "action                     quillora    minimal     ratio   minimal, each step committed  ratio"
for action in 27 longest again about; do
  p=$(median "$WORK/program.$action")
  m=$(median "$WORK/minimal.$action")
  e=$(median "$WORK/each.$action")
  case $action in
    27) name="Calculate 27" ;;
    longest) name="Calculate 670617279" ;;
    again) name="Calculate 670617279 again" ;;
    about) name="open About" ;;
  esac
  echo "$name $p $m $e" | awk '{ n = NF; printf "%-26s %7.2f ms %7.2f ms %6.2fx   %7.2f ms                 %6.2fx\n", substr($0, 1, length($0) - length($(n-2)) - length($(n-1)) - length($n) - 3), $(n-2), $(n-1), $(n-2) / $(n-1), $n, $(n-2) / $n }'
done
