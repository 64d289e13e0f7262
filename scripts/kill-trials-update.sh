#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Kill trials of the update installation: a throw-away installation of the
# real program gets a release of its five program files (the program, the
# companion tool and the three modules, each the build's file with a mark at
# its end, so that the modules still pass the installer's check), installed
# by the installer the wizard uses (the build's tests/webupdate/install_probe), and
# killed with SIGKILL at a random moment of the installation: at any moment,
# while the files are staged, or while they are moved into place. Then the real
# program starts as a user would start it next (under Xvfb): it must reach
# its main window and end normally, every program file must be old or every
# one new, each still executable, and nothing of the installer may be left.
# The next trial installs the other release over whichever is in place.
# Takes minutes; not part of CI.
#
#   nice -n 10 scripts/kill-trials-update.sh build/app [trials, default 300]
. "$(dirname "$0")/../tests/e2e/lib.sh"
TRIALS=${2:-300}
PROBE="$BUILD_APP/../tests/webupdate/install_probe"
[ -x "$PROBE" ] || fail "no $PROBE: build with the tests"
FILES="quillora quillora-cipher quillora-http.so quillora-print.so quillora-sound.so"
start_xvfb
make_installation

# Releases A and B: the build's files, each marked at its end.
for release in A B; do
  mkdir -p "$WORK/$release"
  for file in $FILES; do
    { cat "$BUILD_APP/$file"; printf '\nrelease %s\n' "$release"; } >"$WORK/$release/$file"
    chmod 755 "$WORK/$release/$file"
  done
done
cp "$WORK"/A/* "$APP/"

random() { shuf -i "$1-$2" -n 1; }
sleep_ms() { sleep "$(awk -v ms="$1" 'BEGIN { printf "%.3f", ms / 1000 }')"; }
now_ms() { date +%s%3N; }

FAILURES=0
problem() {
  FAILURES=$((FAILURES + 1))
  echo "trial $TRIAL: $*" >&2
}

# Which release every program file holds: "A", "B", or "mixed ..." naming
# each file's.
installed_release() {
  releases=""
  for file in $FILES; do
    release=$(tail -c 11 "$APP/$file" 2>/dev/null | sed -n 's/^release \([AB]\)$/\1/p')
    releases="$releases ${release:-?}"
  done
  set -- $releases
  if [ "$*" = "A A A A A" ]; then echo A
  elif [ "$*" = "B B B B B" ]; then echo B
  else echo "mixed:$releases"; fi
}

# Whether the process shows its main window (wider than any box it shows).
main_window_of() {
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
    width=$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/{print $2}')
    [ "${width:-0}" -gt 600 ] && return 0
  done
  return 1
}

leftovers() { ls -A "$APP" | grep -E '^update-(new|old)\.|^update-journal' || true; }
staged() { ls -A "$APP" | grep -E '^update-new\.' || true; }

# The phase a kill met: nothing staged yet (or all done), files staged, or
# the journal's commit under way.
phase() {
  if [ -e "$APP/update-journal" ]; then echo commit
  elif [ -n "$(leftovers)" ]; then echo staging
  else echo outside; fi
}

# A first normal run creates collatz.ini, so that later starts go straight
# to the main window.
start_first_run
kill -TERM "$PID"
wait_exit "$PID" || fail "the first run ended with $?"

# How long an installation takes here, unkilled: the kills fall within it.
begin=$(now_ms)
[ "$("$PROBE" install "$APP" "$WORK/B")" = installed ] || fail "an unkilled installation failed"
[ "$("$PROBE" install "$APP" "$WORK/A")" = installed ] || fail "an unkilled installation failed"
SPAN=$(( ($(now_ms) - begin) / 2 ))
echo "one installation takes about $SPAN ms"

MIXED=0
STAGING=0
COMMIT=0
OUTSIDE=0
TRIAL=0
while [ "$TRIAL" -lt "$TRIALS" ]; do
  TRIAL=$((TRIAL + 1))
  before=$(installed_release)
  case $before in
    A) next=B ;;
    B) next=A ;;
    *) problem "the installation was $before before the trial"; break ;;
  esac
  "$PROBE" install "$APP" "$WORK/$next" >/dev/null &
  probe=$!
  # A third of the kills at any moment of the installation; a third once
  # the first new file is being staged; a third once the journal is in
  # place and the files are being moved, which takes milliseconds.
  case $((TRIAL % 3)) in
    0) sleep_ms "$(random 0 $((SPAN + SPAN / 10)))" ;;
    1) while [ -z "$(staged)" ] && kill -0 "$probe" 2>/dev/null; do :; done
       sleep_ms "$(random 0 $((SPAN / 2)))" ;;
    2) while [ ! -e "$APP/update-journal" ] && kill -0 "$probe" 2>/dev/null; do :; done
       # A few milliseconds at most: a sleep would outlast the whole step.
       spin=0 spins=$(random 0 3000)
       while [ "$spin" -lt "$spins" ]; do spin=$((spin + 1)); done ;;
  esac
  kill -KILL "$probe" 2>/dev/null || true
  wait "$probe" 2>/dev/null || true
  case $(phase) in
    commit) COMMIT=$((COMMIT + 1)) ;;
    staging) STAGING=$((STAGING + 1)) ;;
    *) OUTSIDE=$((OUTSIDE + 1)) ;;
  esac

  # The next start, as the user makes it.
  "$APP/quillora" 2>"$WORK/start.log" &
  PID=$!
  if ! wait_until 60 main_window_of "$PID"; then
    problem "the next start showed no main window: $(tail -3 "$WORK/start.log")"
    kill -KILL "$PID" 2>/dev/null || true
  else
    kill -TERM "$PID"
  fi
  wait_exit "$PID" >/dev/null 2>&1 || problem "the next start ended with $?"
  after=$(installed_release)
  case $after in
    A | B) ;;
    *) MIXED=$((MIXED + 1)); problem "after the next start the installation is $after" ;;
  esac
  [ -z "$(leftovers)" ] || problem "the next start left $(leftovers | tr '\n' ' ')"
  for file in $FILES; do
    [ -x "$APP/$file" ] || problem "$file is not executable"
  done
  grep -q 'cannot be' "$WORK/start.log" && problem "the start said: $(grep 'cannot be' "$WORK/start.log")"
  [ $((TRIAL % 50)) -eq 0 ] && echo "$TRIAL trials, $MIXED mixed, $FAILURES failures"
done
echo "update kill trials: $TRIALS (killed while staging: $STAGING, during the commit: $COMMIT, before or after: $OUTSIDE), mixed installations: $MIXED, failures: $FAILURES"
[ "$FAILURES" -eq 0 ]
