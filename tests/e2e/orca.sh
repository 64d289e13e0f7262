#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# What a user of the Orca screen reader hears, driving the program with the
# keyboard alone, in English and then in German: the window at the start,
# the totals after Calculate, an error box, the grid's rows, the explanation
# window's text when it opens and line by line, the About window's notes,
# and a switch of language. Orca speaks through a speech-dispatcher of the
# test's own whose only voice writes each utterance into a file (no sound
# device is needed or touched). Run under dbus-run-session; skipped (77)
# where Orca or speech-dispatcher is missing.
. "$(dirname "$0")/lib.sh"
for command in orca speech-dispatcher; do
  command -v "$command" >/dev/null 2>&1 || { echo "SKIP: no $command"; exit 77; }
done
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] || { echo "SKIP: no generic speech module"; exit 77; }
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run under dbus-run-session"

SPOKEN="$WORK/spoken.txt"
: >"$SPOKEN"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
mkdir -p "$HOME"
# libao's null driver: the speech server opens no sound device.
echo "default_driver=null" >"$HOME/.libao"

# The speech server: one voice, which appends each text to $SPOKEN.
mkdir -p "$WORK/speech/modules" "$WORK/speech-log"
cat >"$WORK/speech/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
AudioOutputMethod "libao"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
DefaultLanguage "en"
CONF
cat >"$WORK/speech/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >>$SPOKEN"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "de" "de" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "de" "MALE1" "de"
CONF
export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speechd.sock"
speech-dispatcher -s -t 0 -C "$WORK/speech" -S "$XDG_RUNTIME_DIR/speechd.sock" \
  -P "$XDG_RUNTIME_DIR/speechd.pid" -L "$WORK/speech-log" >"$WORK/speechd.out" 2>&1 &
PIDS="$PIDS $!"

start_xvfb
start_window_manager
make_installation
write_settings 3 300 200 # English, no first-start box

# Orca, with its own (default) preferences; it does not always end on
# SIGTERM, so it is killed outright at the end.
ORCA=""
stop_orca() { [ -z "$ORCA" ] || kill -KILL "$ORCA" 2>/dev/null || true; }
trap 'stop_orca; cleanup' EXIT
orca -u "$WORK/orca" --debug-file "$WORK/orca.debug" >"$WORK/orca.out" 2>&1 &
ORCA=$!

# Everything Orca said so far, as one line.
heard() { tr '\n' ' ' <"$SPOKEN" | tr -s ' '; }
said() { heard | grep -qF -- "$1"; }
# Waits until Orca has said the text; the failure names what it said.
expect_said() {
  wait_until 60 said "$1" || fail "Orca did not say \"$1\"; it said: $(heard | tail -c 3000)"
}
# Forgets what was said, so that the next expectation hears only what follows.
forget() { : >"$SPOKEN"; }
keys() { xdotool key --delay 150 "$@"; }
# Waits until the main window has the keyboard again, on Calculate, as Orca
# says; a window manager may leave the window inactive when a box closes.
back_in_main_window() {
  said "push button" || xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
  expect_said "push button"
}
# The error box: the window titled Quillora that is not the main window.
error_box() {
  for id in $(xdotool search --onlyvisible --name '^Quillora$' 2>/dev/null); do
    [ "$id" = "$MAIN_WINDOW" ] || { ERROR_BOX=$id; return 0; }
  done
  return 1
}

expect_said "Screen reader on"
forget

"$PROGRAM" &
PID=$!
PIDS="$PIDS $PID"
MAIN_WINDOW=$(window_named Quillora)
window_geometry "$MAIN_WINDOW"
expect_said "Quillora"

# The start: the window and the field where the keyboard goes.
click_at $((432 + 60)) $((23 + 11))
expect_said "Enter a number:"

# Calculate from the keyboard, an error box, and the two information
# windows, in the active language: the totals spoken ($1) where the keyboard
# stays, the error box spoken whole with its cause ($2), the explanation
# window's title ($3, without its dots, which the speech server spells out)
# and its text ($4) when it opens, and a line of it on Down; the About
# window's title ($5) and notes ($6).
walk() {
  forget
  xdotool type --delay 100 27
  keys Tab space
  expect_said "notification $1"

  chmod a-w "$APP/collatz.txt"
  forget
  keys space
  expect_said "$2"
  wait_until 30 error_box || fail "no error box"
  forget
  press_enter_in "$ERROR_BOX"
  chmod u+w "$APP/collatz.txt"
  back_in_main_window

  forget
  keys F10 Left Return # the Help menu's first entry
  expect_said "$3"
  expect_said " dialog"
  expect_said "$4"
  expect_said "read only text"
  forget
  keys Down
  wait_until 30 test -s "$SPOKEN" || fail "Down in the explanation window said nothing"
  ! said "$4" || fail "Down read the document's first line again: $(heard)"
  forget
  keys Escape
  back_in_main_window

  # The About window, the Help menu's last entry: its notes ($6) when it
  # opens, after its title ($5).
  forget
  keys F10 Left Up Return
  expect_said "$5"
  expect_said " dialog"
  expect_said "$6"
  forget
  keys Escape
  back_in_main_window
  # Back in the main window, a click into the field selects the number.
  window_geometry "$MAIN_WINDOW"
  click_at $((432 + 60)) $((23 + 11))
}

walk "Number of calculations performed: 111" "Permission denied" \
  "Collatz conjecture - what is" "named after the German mathematician Lothar Collatz" \
  "About" "The whole risk of using it lies with the user"

# The grid, reached with Shift+Tab from the field: its current cell, the
# first row's, is spoken as the keyboard arrives, and Down reads the second.
forget
keys shift+Tab
expect_said "table with 111 rows 3 columns 1. 3 * 27 + 1. 82"
forget
keys Down
expect_said "2. 82 / 2. 41"
keys Tab
expect_said "Enter a number:"

# The language switch, from the Language menu's first entry: Calculate,
# which has the keyboard, is spoken in German at once.
keys Tab
expect_said "Calculate push button"
# The Language menu opened by its access letter, its first entry (German)
# chosen once Orca has read it: a key sent while the menu is still opening
# can reach the window behind it instead.
forget
keys alt+l
expect_said "Deutsch"
forget
keys Return
expect_said "Berechnung push button"
click_at $((432 + 60)) $((23 + 11))

walk "Anzahl der durchgeführten Berechnungen: 111" "Keine Berechtigung" \
  "Collatz Vermutung - was ist" "nach dem deutschen Mathematiker Lothar Collatz benannt" \
  "Über" "Das gesamte Risiko der Nutzung liegt beim Anwender"

kill -TERM "$PID"
wait_exit "$PID" || fail "exit code $?"
echo "PASS"
