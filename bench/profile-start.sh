#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The instructions of one start of the program, counted by valgrind's
# callgrind (the same count whatever else the machine is doing): from exec
# until the main window is painted (build/bench/first-paint watches), then
# SIGTERM and the close steps until the exit. Writes the profile to OUTPUT
# and prints the functions with the largest inclusive costs. PROGRAM profiles
# another program the same way (bench/minimal_window.cpp's, for instance).
#
# Usage: bench/profile-start.sh [BUILD_FOLDER [OUTPUT [PROGRAM]]]
#        (defaults: build, callgrind.start, the program of a fresh installation)
set -eu

BUILD=$(cd "${1:-build}" && pwd)
OUTPUT=$(realpath "${2:-callgrind.start}")
OTHER=${3:+$(realpath "$3")}
set -- "$BUILD/app"
. "$(cd "$(dirname "$0")/.." && pwd)/tests/e2e/lib.sh"

start_xvfb
make_installation
write_settings 1 100 100
if [ -n "$OTHER" ]; then
  mkdir "$WORK/other"
  cp "$OTHER" "$WORK/other/"
  PROGRAM="$WORK/other/$(basename "$OTHER")"
fi

# exec keeps the process, so that first-paint's SIGTERM reaches the program.
printf '#!/bin/sh\nexec valgrind --tool=callgrind --callgrind-out-file="%s" "%s" 2>"%s"\n' \
  "$OUTPUT" "$PROGRAM" "$WORK/valgrind.log" >"$WORK/under-callgrind"
chmod +x "$WORK/under-callgrind"
"$BUILD/bench/first-paint" "$WORK/under-callgrind" >/dev/null || fail "$(tail -n 5 "$WORK/valgrind.log")"
callgrind_annotate --inclusive=yes "$OUTPUT" 2>/dev/null | sed -n '1,70p'
