#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Kill trials of the update, as a user meets it: the real program of a
# throw-away installation finds a signed release on a local HTTP server at
# its start, a person goes through its wizard (under Xvfb, by keys), and the
# program is killed (SIGKILL, and every fifth time SIGTERM) at a random
# moment: on the wizard's pages, while the files download, while they are
# staged, while the new program is tried, once the release lies pending,
# and on the next start, while it judges the new release's first start
# (before its proof, while it is put in place, or after, and while it
# restores the previous release when a broken one, offered every third
# time, could not start). The releases are A
# and B, each the build's five program files marked at their ends (the
# program, the companion tool and the three modules: they still run and
# load); each offer is the one not installed, under a version above every
# earlier one. After each kill the program is started again as the user
# would: it must come up (its wizard, the new release's main window, or the
# notice that a release was refused and the previous one restored), with
# every program file of one release, executable, nothing of the installer
# left but a pending release, and no process of the trial alive. That start
# is the next trial's. Takes minutes; not part of CI.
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
# The installer's files, but those of a release that awaits its first start.
leftovers() {
  if grep -q '^pending ' "$APP/update-release" 2>/dev/null; then
    ls -A "$APP" | grep -E '^update-(old|copy)\.|^update-(journal|undo)|^update-new\.update-' || true
  else
    ls -A "$APP" | grep -E '^update-(new|old|copy)\.|^update-(journal|undo)' || true
  fi
}
trial_processes() { pgrep -f "$APP/update-new\.quillora( |$)" || true; }
# A key that was pressed when the program was killed stays down in the X
# server unless it is released.
release_keys() { xdotool keyup Return 2>/dev/null || true; }

# The release offered: the other one, with a version and a serial above every
# earlier one (a refused version is never offered again).
SERIAL=1000
offer() {
  rm -f "$SERVED"/*
  cp "$WORK/$1"/* "$SERVED/"
  # Every third release offered passes its trial start and aborts on every
  # real start: its first start refuses it and restores the previous one.
  [ $((SERIAL % 3)) -eq 2 ] && printf '#!/bin/sh\n[ "$*" = --self-check ] && exit 0\nkill -ABRT $$\n' >"$SERVED/quillora"
  SERIAL=$((SERIAL + 1))
  publish_release "$SERVED" "1.0.1.$SERIAL" --serial "$SERIAL"
}
# Whether the release that awaits its first start is a broken one.
broken_pending() {
  grep -q '^pending ' "$APP/update-release" 2>/dev/null && [ "$(head -c 2 "$APP/update-new.quillora" 2>/dev/null)" = '#!' ]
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
  # Nor may a key reach the small window of a slow check (its only button
  # is Cancel): a check on a busy machine is given seconds.
  wait_until 4 requested "$1" "$2"
}
next_page_asks() { wait_until 60 key_brings_request "$@"; }

# The phase the installation is in, seen from outside.
phase() {
  if pgrep -f "$APP/update-new\.quillora --update-trial" >/dev/null; then
    if [ -e "$APP/update-journal" ]; then echo first-start-commit
    elif grep -q '^pending ' "$APP/update-release" 2>/dev/null; then echo first-start
    else echo first-start-proved; fi
  elif [ -n "$(trial_processes)" ]; then echo trial
  elif [ -e "$APP/update-journal" ]; then echo commit
  elif grep -q '^pending ' "$APP/update-release" 2>/dev/null; then echo pending
  elif ls "$APP" | grep -q '^update-new\.'; then echo staging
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

# Starts the program as the user does and waits until it has come up: its
# wizard (a release is offered), the main window of a new release's first
# start, or the notice that a release was refused. Sets PID, SEEN and
# WIZARD, or returns 1.
start_program() {
  release_keys
  "$APP/quillora" 2>"$WORK/start.log" &
  PID=$!
  SEEN=""
  WIZARD=""
  wait_until 120 came_up || return 1
}
came_up() {
  if find_window --onlyvisible --pid "$PID" --name '^New version available$'; then
    SEEN=wizard WIZARD=$FOUND_WINDOW
  elif grep -q 'could not start on this computer' "$WORK/start.log"; then
    SEEN=notice
  elif pgrep -f "$APP/update-new\.quillora --update-trial" >/dev/null && find_window --onlyvisible --name '^Quillora$'; then
    SEEN=first-start
  else
    return 1
  fi
}
# Ends a start that came up without the wizard as the user does (Enter on
# the notice, SIGTERM to the program), and starts again until the wizard
# comes; a release that proves itself is waited for first.
until_wizard() {
  while [ "$SEEN" != wizard ]; do
    case $SEEN in
      notice) RESTORED=$((RESTORED + 1))
              press_enter_in "$(wait_for_window --pid "$PID" --name '^Quillora$')" ;;
      first-start) wait_until 60 proved || problem "the new release did not prove itself" ;;
    esac
    kill -TERM "$PID" 2>/dev/null || true
    wait_until 60 process_gone "$PID" || problem "SIGTERM did not end the program"
    wait "$PID" 2>/dev/null || true
    # A refused release is not offered again: the next one is.
    [ "$SEEN" = notice ] && offer "$([ "$(installed_release)" = A ] && echo B || echo A)"
    start_program || return 1
    check_start
  done
}
proved() { [ ! -e "$APP/update-release" ] || ! grep -q '^pending ' "$APP/update-release"; }

# What every start must find: one release whole, executable, nothing of the
# installer left, nothing said about a failure.
check_start() {
  now=$(installed_release)
  case $now in
    A) NEXT=B ;;
    B) NEXT=A ;;
    *) MIXED=$((MIXED + 1)); problem "after the next start the installation is $now" ;;
  esac
  [ -z "$(leftovers)" ] || problem "the next start left $(leftovers | tr '\n' ' ')"
  for file in $FILES; do
    [ -x "$APP/$file" ] || problem "$file is not executable"
  done
  grep -qE 'cannot be|already running' "$WORK/start.log" && problem "the start said: $(grep -E 'cannot be|already running' "$WORK/start.log")"
  return 0
}

# One unkilled installation and first start, to learn how long the download
# and the installation take here: the kills fall within that span.
start_program || fail "the wizard did not come: $(tail -3 "$WORK/start.log")"
next_page_asks 2 TestWU.INF.sig || fail "the check was not made"
next_page_asks 1 quillora || fail "the download did not start"
begin=$(now_ms)
wait_until 120 grep -q '^pending ' "$APP/update-release" || fail "the unkilled installation did not end"
SPAN=$(($(now_ms) - begin))
echo "one download and installation takes about $SPAN ms"
kill -TERM "$PID"
wait "$PID" 2>/dev/null || true
begin=$(now_ms)
start_program || fail "the first start of the new release did not come: $(tail -3 "$WORK/start.log")"
wait_until 120 release_is B || fail "the new release was not put in place: $(installed_release)"
FIRST_START=$(($(now_ms) - begin))
echo "a first start until the new release is in place takes about $FIRST_START ms"
kill -TERM "$PID"
wait "$PID" 2>/dev/null || true

MIXED=0 FAILED_STARTS=0 ORPHANS=0 TRIAL=0 RESTORED=0
PHASES=""
offer A
while [ "$TRIAL" -lt "$TRIALS" ]; do
  TRIAL=$((TRIAL + 1))
  # A broken release awaits its first start: the start that refuses it and
  # restores the previous one is killed on its way (each such start counts
  # a try, and after the third the release is refused unstarted).
  if broken_pending; then
    release_keys
    "$APP/quillora" 2>"$WORK/start.log" &
    PID=$!
    sleep_ms "$(random 0 600)"
    at=rollback
    grep -q 'could not start on this computer' "$WORK/start.log" && at=restored
    PHASES="$PHASES
$at"
    echo "trial $TRIAL: killed in phase $at"
    kill -KILL "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
    wait_until 10 no_trial_running || problem "a first start outlived the program"
    continue
  fi
  # The next start after the last kill: it must come up whole.
  if ! start_program; then
    FAILED_STARTS=$((FAILED_STARTS + 1))
    problem "the next start did not come up: $(tail -3 "$WORK/start.log")"
    kill -KILL "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
    continue
  fi
  check_start
  # Every third start that judges a new release is killed on the way.
  if [ "$SEEN" = first-start ] && [ $((TRIAL % 3)) -ne 0 ]; then
    sleep_ms "$(random 0 $((FIRST_START + FIRST_START / 5)))"
  else
    if ! until_wizard; then
      FAILED_STARTS=$((FAILED_STARTS + 1))
      problem "no wizard came: $(tail -3 "$WORK/start.log")"
      kill -KILL "$PID" 2>/dev/null || true
      wait "$PID" 2>/dev/null || true
      continue
    fi
    offer "$NEXT"
    checks=$(($(requests TestWU.INF.sig) + 1))
    downloads=$(($(requests quillora) + 1))
    # Where the kill falls: a sixth on the pages, a sixth at the trial start,
    # a sixth once the release is pending, the rest at any moment of the
    # download and installation, a little past it included.
    case $((TRIAL % 6)) in
      0) next_page_asks "$checks" TestWU.INF.sig || problem "the check was not made"
         sleep_ms "$(random 0 300)" ;;
      1) next_page_asks "$checks" TestWU.INF.sig && next_page_asks "$downloads" quillora || problem "no download"
         wait_until 60 --every 0.01 trial_running || true
         sleep_ms "$(random 0 50)" ;;
      2) if next_page_asks "$checks" TestWU.INF.sig && next_page_asks "$downloads" quillora; then
           while ! grep -q '^pending ' "$APP/update-release" 2>/dev/null && kill -0 "$PID" 2>/dev/null; do :; done
         else
           problem "no download"
         fi
         spin=0 spins=$(random 0 2000)
         while [ "$spin" -lt "$spins" ]; do spin=$((spin + 1)); done ;;
      *) next_page_asks "$checks" TestWU.INF.sig && next_page_asks "$downloads" quillora || problem "no download"
         sleep_ms "$(random 0 $((SPAN + SPAN / 5)))" ;;
    esac
  fi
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
  release_keys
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
  check_start
  kill -KILL "$PID"
else
  FAILED_STARTS=$((FAILED_STARTS + 1)); problem "the last start did not come up"
fi
echo "kills by phase:"
printf '%s\n' "$PHASES" | sed '/^$/d' | sort | uniq -c
echo "update kill trials: $TRIAL kills (every fifth SIGTERM), mixed installations: $MIXED, failed next starts: $FAILED_STARTS, trial processes left: $ORPHANS, releases refused and restored: $RESTORED, failures: $FAILURES"
[ "$FAILURES" -eq 0 ]
