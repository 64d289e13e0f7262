#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Kill trials of the update, as a user meets it: the real program of a
# throw-away installation finds a signed release on a local HTTP server at
# its start, a person goes through its wizard (under Xvfb, by keys), and the
# program is killed (SIGKILL, and every fifth time SIGTERM) at a random
# moment: on the wizard's pages, while the files download, while they are
# staged, while the new program is tried, while the files are moved into
# place, or once it is done. The releases are A and B, each the build's five
# program files marked at their ends (the program, the companion tool and
# the three modules: they still run and load); each trial offers the one
# not installed, with a higher serial. After each kill the program is started
# again as the user would: it must come up (its wizard, since a release is
# offered), with every program file of one release, executable, nothing of
# the installer left, and no process of the trial alive. That start is the
# next trial's. Takes minutes; not part of CI.
#
#   QUILLORA_SIGN=build/tools/quillora-sign/quillora-sign \
#     nice -n 10 scripts/kill-trials-update.sh build/app [trials, default 200]
. "$(dirname "$0")/../tests/e2e/lib.sh"
TRIALS=${2:-200}
: "${QUILLORA_SIGN:=$BUILD_APP/../tools/quillora-sign/quillora-sign}"
[ -x "$QUILLORA_SIGN" ] || fail "no signing tool $QUILLORA_SIGN"
FILES="quillora quillora-cipher quillora-http.so quillora-print.so quillora-sound.so"
start_xvfb
make_installation

for release in A B; do
  mkdir -p "$WORK/$release"
  for file in $FILES; do
    { cat "$BUILD_APP/$file"; printf '\nrelease %s\n' "$release"; } >"$WORK/$release/$file"
    chmod 755 "$WORK/$release/$file"
  done
done
cp "$WORK"/A/* "$APP/"
SERVED="$WORK/server/wuTestWU"
mkdir -p "$SERVED"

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

release_is() { [ "$(installed_release)" = "$1" ]; }
trial_running() { [ -n "$(trial_processes)" ]; }
no_trial_running() { [ -z "$(trial_processes)" ]; }
leftovers() { ls -A "$APP" | grep -E '^update-(new|old|copy)\.|^update-(journal|undo)' || true; }
trial_processes() { pgrep -f "$APP/update-new\.quillora" || true; }

# The release offered: the other one, with a serial above every earlier one.
SERIAL=1000
offer() {
  rm -f "$SERVED"/*
  cp "$WORK/$1"/* "$SERVED/"
  SERIAL=$((SERIAL + 1))
  publish_release "$SERVED" 1.0.0.59 --serial "$SERIAL"
}

requests() { grep -c "\"GET /wuTestWU/$1 " "$WORK/server.log" || true; }
requested() { [ "$(requests "$2")" -ge "$1" ]; }
# Presses Return in the wizard until the server has been asked for $2 a
# $1-th time (the page that asks has been reached). The check is over once
# its signature has been asked for: a key pressed earlier could reach the
# small window of a slow check, whose only button is Cancel.
key_brings_request() {
  requested "$1" "$2" && return 0
  xdotool windowfocus --sync "$WIZARD" key Return 2>/dev/null || true
  # The download page's only button is Cancel: a key pressed again before
  # its first request would stop the download.
  wait_until "$([ "$2" = quillora ] && echo 4 || echo 1)" requested "$1" "$2"
}
next_page_asks() { wait_until 60 key_brings_request "$@"; }

# The phase the installation is in, seen from outside.
phase() {
  if [ -n "$(trial_processes)" ]; then echo trial
  elif [ -e "$APP/update-journal" ]; then echo commit
  elif [ -n "$(leftovers)" ]; then echo staging
  elif [ "$(installed_release)" = "$NEXT" ]; then echo done
  else echo pages-or-download; fi
}

# A first normal run without an update server creates collatz.ini, so that
# later starts go straight to the check.
start_first_run
kill -TERM "$PID"
wait_exit "$PID" || fail "the first run ended with $?"
offer B
start_http_server "$WORK/server"
point_update_check_here 30

# Starts the program and waits for its wizard; sets PID and WIZARD, or
# returns 1.
start_program() {
  "$APP/quillora" 2>"$WORK/start.log" &
  PID=$!
  WIZARD=""
  wait_until 90 find_window --onlyvisible --pid "$PID" --name '^New version available$' || return 1
  WIZARD=$FOUND_WINDOW
}

# One unkilled installation, to learn how long the download and the
# installation take here: the kills fall within that span.
start_program || fail "the wizard did not come: $(tail -3 "$WORK/start.log")"
next_page_asks 2 TestWU.INF.sig || fail "the check was not made"
next_page_asks 1 quillora || fail "the download did not start"
begin=$(now_ms)
wait_until 120 release_is B || fail "the unkilled installation did not end: $(installed_release)"
SPAN=$(($(now_ms) - begin))
echo "one download and installation takes about $SPAN ms"
kill -KILL "$PID"
wait "$PID" 2>/dev/null || true

MIXED=0 FAILED_STARTS=0 ORPHANS=0 TRIAL=0
PHASES=""
while [ "$TRIAL" -lt "$TRIALS" ]; do
  TRIAL=$((TRIAL + 1))
  # The next start after the last kill: it must come up whole.
  if ! start_program; then
    FAILED_STARTS=$((FAILED_STARTS + 1))
    problem "the next start showed no wizard: $(tail -3 "$WORK/start.log")"
    kill -KILL "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
    continue
  fi
  now=$(installed_release)
  case $now in
    A) NEXT=B ;;
    B) NEXT=A ;;
    *) MIXED=$((MIXED + 1)); problem "after the next start the installation is $now"; break ;;
  esac
  [ -z "$(leftovers)" ] || problem "the next start left $(leftovers | tr '\n' ' ')"
  for file in $FILES; do
    [ -x "$APP/$file" ] || problem "$file is not executable"
  done
  grep -qE 'cannot be|already running' "$WORK/start.log" && problem "the start said: $(grep -E 'cannot be|already running' "$WORK/start.log")"

  offer "$NEXT"
  checks=$(($(requests TestWU.INF.sig) + 1))
  downloads=$(($(requests quillora) + 1))
  # Where the kill falls: a sixth on the pages, a sixth at the trial start,
  # a sixth at the commit, the rest at any moment of the download and
  # installation, a little past it included.
  case $((TRIAL % 6)) in
    0) next_page_asks "$checks" TestWU.INF.sig || problem "the check was not made"
       sleep_ms "$(random 0 300)" ;;
    1) next_page_asks "$checks" TestWU.INF.sig && next_page_asks "$downloads" quillora || problem "no download"
       wait_until 60 --every 0.01 trial_running || true
       sleep_ms "$(random 0 50)" ;;
    2) if next_page_asks "$checks" TestWU.INF.sig && next_page_asks "$downloads" quillora; then
         while [ ! -e "$APP/update-journal" ] && [ "$(installed_release)" != "$NEXT" ] && kill -0 "$PID" 2>/dev/null; do :; done
       else
         problem "no download"
       fi
       spin=0 spins=$(random 0 2000)
       while [ "$spin" -lt "$spins" ]; do spin=$((spin + 1)); done ;;
    *) next_page_asks "$checks" TestWU.INF.sig && next_page_asks "$downloads" quillora || problem "no download"
       sleep_ms "$(random 0 $((SPAN + SPAN / 5)))" ;;
  esac
  at=$(phase)
  PHASES="$PHASES
$at"
  echo "trial $TRIAL: killed in phase $at"
  if [ $((TRIAL % 5)) -eq 0 ]; then
    kill -TERM "$PID" 2>/dev/null || true
    wait_until 60 process_gone "$PID" || { problem "SIGTERM did not end the program"; kill -KILL "$PID"; }
  else
    kill -KILL "$PID" 2>/dev/null || true
  fi
  wait "$PID" 2>/dev/null || true
  # The trial dies with the program.
  if ! wait_until 10 no_trial_running; then
    ORPHANS=$((ORPHANS + 1))
    problem "a trial process outlived the program: $(trial_processes | tr '\n' ' ')"
    pkill -KILL -f "$APP/update-new\.quillora" || true
  fi
  [ $((TRIAL % 25)) -eq 0 ] && echo "$TRIAL trials, $MIXED mixed, $FAILED_STARTS failed starts, $FAILURES failures"
done
# The last kill's next start.
if start_program; then
  case $(installed_release) in A | B) ;; *) MIXED=$((MIXED + 1)); problem "the last start found $(installed_release)" ;; esac
  kill -KILL "$PID"
else
  FAILED_STARTS=$((FAILED_STARTS + 1)); problem "the last start showed no wizard"
fi
echo "kills by phase:"
printf '%s\n' "$PHASES" | sed '/^$/d' | sort | uniq -c
echo "update kill trials: $TRIAL kills (every fifth SIGTERM), mixed installations: $MIXED, failed next starts: $FAILED_STARTS, trial processes left: $ORPHANS, failures: $FAILURES"
[ "$FAILURES" -eq 0 ]
