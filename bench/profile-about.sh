#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The instructions of opening Help > About, in the program and in the
# minimal program (bench/minimal_actions.cpp: a dialog with a rich-text
# browser and OK), counted by valgrind's callgrind the same whatever else
# the machine is doing. Each program opens the window three times from its
# menu, leaves it open two seconds and closes it with Enter; only what runs
# inside the menu entry's action is counted (the window's making, showing,
# painting, its event loop and its end).
#
# Usage: bench/profile-about.sh [BUILD_FOLDER]    (default: build)
set -eu

BUILD=$(cd "${1:-build}" && pwd)
set -- "$BUILD/app"
. "$(cd "$(dirname "$0")/.." && pwd)/tests/e2e/lib.sh"

start_xvfb
make_installation
write_settings 1 0 0
mkdir "$WORK/minimal"
cp "$BUILD/bench/minimal-actions" "$WORK/minimal/"

# Prints the millions of instructions of three openings.
#   about_instructions MAIN-TITLE MENU-KEY ABOUT-TITLE PROGRAM [ARGUMENTS...]
about_instructions() {
  main=$1 key=$2 title=$3
  shift 3
  valgrind --tool=callgrind --callgrind-out-file="$WORK/about.callgrind" '--toggle-collect=QAction::activate*' \
    "$@" 2>>"$WORK/valgrind.log" &
  pid=$!
  PIDS="$PIDS $pid"
  window=$(wait_for_window --all --pid "$pid" --name "$main")
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key "$key" Up Return
    about=$(wait_for_window --all --pid "$pid" --name "$title")
    sleep 2
    press_enter_in "$about"
  done
  kill -TERM "$pid"
  wait "$pid" || true
  sed -n 's/^totals: *//p' "$WORK/about.callgrind" | awk '{ printf "%.1f\n", $1 / 1e6 }'
}

program=$(about_instructions '^Quillora$' alt+a '^Acerca \.\.\.$' "$PROGRAM")
minimal=$(about_instructions '^Minimal$' alt+h '^About$' "$WORK/minimal/minimal-actions" "$BUILD/bench/about-notes.html")
echo "open About three times, instructions (millions)"
echo "quillora $program  minimal $minimal" | awk '{ printf "quillora %s M   minimal %s M   ratio %.2fx\n", $2, $4, $2 / $4 }'
