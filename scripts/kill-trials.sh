#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Kill trials: starts the real program (under Xvfb) in a throw-away
# installation, calculates, and kills it with SIGKILL at random moments: while
# it starts, while it calculates, and inside the end sequence (SIGTERM, then
# SIGKILL a few milliseconds later). After every kill it checks that both
# protected files decipher to a sound database and to settings, and that the
# log holds only whole entries with the right step counts; the next trial's
# start must reach the main window. Takes minutes; not part of CI.
#
#   nice -n 10 scripts/kill-trials.sh build/app [trials, default 500] [portable|installed]
#
# portable (the default) runs a copy of build/app; installed installs the
# build under a prefix of its own (cmake --install) and checks the files in
# the user's data folder, which the first start makes.
. "$(dirname "$0")/../tests/e2e/lib.sh"
TRIALS=${2:-500}
LAYOUT=${3:-portable}
start_xvfb
case $LAYOUT in
  portable) make_installation ;;
  installed) make_installed_layout ;;
  *) fail "unknown layout $LAYOUT (portable or installed)" ;;
esac

# Steps of the entries the trials calculate.
steps_of() {
  case $1 in 27) echo 111 ;; 97) echo 118 ;; 871) echo 178 ;; 670617279) echo 986 ;; esac
}
log_size() { stat -c %s "$APP/collatz.txt" 2>/dev/null || echo 0; }
random() { shuf -i "$1-$2" -n 1; }
sleep_ms() { sleep "$(awk -v ms="$1" 'BEGIN { printf "%.3f", ms / 1000 }')"; }

FAILURES=0
KILLED=0
problem() {
  FAILURES=$((FAILURES + 1))
  echo "trial $TRIAL ($MODE): $*" >&2
}

# The main window, not a message box that has the program's name as title.
main_window() {
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
      width=$(xwininfo -id "$id" | awk '/Width:/{print $2}')
      [ "${width:-0}" -gt 600 ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

calculate_in() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/{print "WX="$4} /Absolute upper-left Y/{print "WY="$4} /Height:/{print "WH="$2}')"
  menu=$((WH - 647))
  xdotool mousemove --sync $((WX + 492)) $((WY + menu + 34)) click --repeat 3 1 type --delay 5 "$2"
  xdotool mousemove --sync $((WX + 492)) $((WY + menu + 69)) click 1
}

check_files() {
  "$CIPHER" decrypt "$APP/collatz.dll" "$WORK/check.db" 2>/dev/null || { problem "collatz.dll cannot be deciphered"; return; }
  [ "$(sqlite3 "$WORK/check.db" 'PRAGMA integrity_check' 2>&1)" = ok ] || problem "collatz.dll is not a sound database"
  sqlite3 "$WORK/check.db" 'SELECT count(*) FROM numero' >/dev/null 2>&1 || problem "collatz.dll has no table numero"
  "$CIPHER" decrypt "$APP/collatz.ini" "$WORK/check.ini" 2>/dev/null || { problem "collatz.ini cannot be deciphered"; return; }
  grep -q '^\[General\]' "$WORK/check.ini" && grep -q '^Lang=[1-6]' "$WORK/check.ini" \
    || problem "collatz.ini holds no settings: $(head -c 80 "$WORK/check.ini" | od -c | head -2)"
  [ -f "$APP/collatz.txt" ] || return 0
  # Whole entries only: four CR LF lines each, the count matching the entry.
  LC_ALL=C awk '
    { sub(/\r$/, "") }
    NR % 4 == 2 { if ($0 !~ /^--> .* [0-9]+$/) bad = bad " line " NR; entry = $NF }
    NR % 4 == 3 { if ($0 !~ /^--> .* [0-9]+$/) bad = bad " line " NR; count[entry] = count[entry] " " $NF }
    NR % 4 == 0 { if ($0 != "") bad = bad " line " NR }
    END {
      if (NR % 4 != 0) bad = bad " cut-off entry"
      for (e in count) print "ENTRY", e, count[e]
      if (bad != "") print "BAD" bad
    }' "$APP/collatz.txt" >"$WORK/log-check"
  if grep -q '^BAD' "$WORK/log-check"; then problem "log: $(grep '^BAD' "$WORK/log-check")"; fi
  [ ! -s "$APP/collatz.txt" ] || [ "$(tail -c 2 "$APP/collatz.txt" | od -An -c | tr -d ' ')" = '\r\n' ] \
    || problem "log does not end with a whole line"
  grep '^ENTRY' "$WORK/log-check" | while read -r _ entry counts; do
    for count in $counts; do
      [ "$count" = "$(steps_of "$entry")" ] || echo "entry $entry logged with $count steps"
    done
  done >"$WORK/count-check"
  [ -s "$WORK/count-check" ] && problem "log: $(head -1 "$WORK/count-check")"
  return 0
}

# A first normal run creates collatz.ini.
start_first_run
kill -TERM "$PID"
wait_exit "$PID" || fail "the first run ended with $?"

TRIAL=0
while [ "$TRIAL" -lt "$TRIALS" ]; do
  TRIAL=$((TRIAL + 1))
  ENTRY=$(printf '27\n97\n871\n670617279\n' | shuf -n 1)
  case $(random 0 2) in
    0) MODE=start ;;
    1) MODE=calculation ;;
    2) MODE=end ;;
  esac
  LOG_SIZE=$(log_size)
  "$PROGRAM" &
  PID=$!
  if [ "$MODE" = start ]; then
    sleep_ms "$(random 0 1500)"
  else
    window=$(main_window "$PID") || { problem "the start showed no main window"; kill -KILL "$PID" 2>/dev/null; wait "$PID" 2>/dev/null || true; continue; }
    calculate_in "$window" "$ENTRY"
    if [ "$MODE" = calculation ]; then
      sleep_ms "$(random 0 3000)"
    else
      # Once the calculation is logged, the end sequence is asked for.
      for _ in $(seq 300); do
        [ "$(log_size)" != "$LOG_SIZE" ] && break
        sleep 0.1
      done
      kill -TERM "$PID" 2>/dev/null || true
      sleep_ms "$(random 0 80)"
    fi
  fi
  if kill -KILL "$PID" 2>/dev/null; then KILLED=$((KILLED + 1)); fi
  wait "$PID" 2>/dev/null || true
  check_files
  [ $((TRIAL % 50)) -eq 0 ] && echo "$TRIAL trials, $FAILURES failures"
done
entries=$(LC_ALL=C grep -c '^-->' "$APP/collatz.txt" 2>/dev/null || echo 0)
echo "kill trials ($LAYOUT layout): $TRIALS (killed while running: $KILLED), failures: $FAILURES, whole log entries: $((entries / 2))"
[ "$FAILURES" -eq 0 ]
