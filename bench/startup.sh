#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Start-up of the whole program beside a minimal Qt window with the same kinds
# of widgets: each run starts the process under Xvfb, waits until its main
# window is mapped and painted, sends SIGTERM and waits for the exit. Prints
# the medians over the runs: wall time to the first paint and to the exit,
# CPU time (user + system) and peak memory of the process. The minimal window
# runs twice: as SIGTERM's default kills it, and closing properly on SIGTERM
# (event loop ended, widgets and application destroyed) as the program does.
#
# Usage: bench/startup.sh [BUILD_FOLDER [RUNS]]     (defaults: build, 20)
set -eu

BUILD=$(cd "${1:-build}" && pwd)
RUNS=${2:-20}
# The end-to-end tests' helpers: Xvfb, a throw-away installation, clean-up.
set -- "$BUILD/app"
. "$(cd "$(dirname "$0")/.." && pwd)/tests/e2e/lib.sh"

start_xvfb
make_installation
# Stored settings, so that the program starts straight into its window.
write_settings 1 100 100
mkdir "$WORK/minimal"
cp "$BUILD/bench/minimal-window" "$BUILD/bench/minimal-window-closing" "$WORK/minimal/"

measure() { "$BUILD/bench/first-paint" "$1" >>"$2" || fail "run of $1 failed"; }

# One unmeasured run each, so that all start from a warm file cache; then
# the three in turn, so that a slower moment of the machine hits them alike.
measure "$APP/quillora" /dev/null
measure "$WORK/minimal/minimal-window" /dev/null
measure "$WORK/minimal/minimal-window-closing" /dev/null
for _ in $(seq "$RUNS"); do
  measure "$APP/quillora" "$WORK/program.txt"
  measure "$WORK/minimal/minimal-window" "$WORK/minimal.txt"
  measure "$WORK/minimal/minimal-window-closing" "$WORK/closing.txt"
done

# Medians of: first paint, exit, CPU (user + system), peak RSS.
medians() {
  awk '{ print $1, $2, $3 + $4, $5 }' "$1" >"$1.sum"
  for column in 1 2 3 4; do
    cut -d' ' -f"$column" "$1.sum" | sort -n | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%s ", (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'
  done
}
program=$(medians "$WORK/program.txt")
minimal=$(medians "$WORK/minimal.txt")
closing=$(medians "$WORK/closing.txt")
echo "median of $RUNS runs        first paint   exit      CPU       peak RSS"
echo "$program" | awk '{ printf "quillora                %7.1f ms %7.1f ms %7.1f ms %7d KiB\n", $1, $2, $3, $4 }'
echo "$minimal" | awk '{ printf "minimal Qt window       %7.1f ms %7.1f ms %7.1f ms %7d KiB\n", $1, $2, $3, $4 }'
echo "$program $minimal" | awk '{ printf "ratio                   %7.2fx   %7.2fx   %7.2fx   %7.2fx\n", $1 / $5, $2 / $6, $3 / $7, $4 / $8 }'
echo "$closing" | awk '{ printf "minimal, closing        %7.1f ms %7.1f ms %7.1f ms %7d KiB\n", $1, $2, $3, $4 }'
echo "$program $closing" | awk '{ printf "ratio to closing        %7.2fx   %7.2fx   %7.2fx   %7.2fx\n", $1 / $5, $2 / $6, $3 / $7, $4 / $8 }'
