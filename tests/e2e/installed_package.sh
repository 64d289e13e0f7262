#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The installed Debian package: its desktop entry and AppStream description
# validated where they were installed; then the installed program, started
# by an ordinary user under Xvfb, calculates 27, prints the chart and ends.
# That user's data folder must hold the protected files and the calculation
# log, and nothing under /usr may have changed. Needs root (skipped without)
# and the package installed. e2e_package runs it on the package it built;
# autopkgtest runs it on the package under test.
#   installed_package.sh <source folder>
. "$(dirname "$0")/lib.sh" /usr/bin
SOURCE=$1
SKIP=77
[ "$(id -u)" = 0 ] || { echo "SKIP: starting the program as another user needs root"; exit $SKIP; }
dpkg-query -W -f='${Status}' quillora 2>/dev/null | grep -q "install ok installed" \
  || fail "the quillora package is not installed"

# Whatever this test set up goes again, however it ends: the printer queue,
# the processes, the package, the user's folders, and the user if it made it.
USER_NAME=quillora-e2e
PRINTER="" USER_WORK="" MADE_USER=""
finish() {
  [ -z "$PRINTER" ] || stop_pdf_printer
  cleanup
  [ -z "$USER_WORK" ] || rm -rf "$USER_WORK"
  [ -z "$MADE_USER" ] || userdel --remove "$USER_NAME" 2>/dev/null || true
}
trap finish EXIT

desktop=/usr/share/applications/example.quillora.Quillora.desktop
problems=$(sh "$SOURCE/scripts/check-desktop-entry.sh" "$desktop") || fail "installed desktop entry: $problems"
appstreamcli validate --no-net /usr/share/metainfo/example.quillora.Quillora.metainfo.xml >/dev/null \
  || fail "installed AppStream description"
[ "$(command -v quillora)" = /usr/bin/quillora ] || fail "quillora is not /usr/bin/quillora"
[ ! -e /usr/bin/quillora-sign ] || fail "the signing tool was installed"

# What lies under the prefix, to compare after the run: the package's files
# with their sums, and the listing of its folder.
prefix_state() {
  dpkg --verify quillora
  ls -la /usr/share/quillora
}
before=$(prefix_state)

# An ordinary user, with fresh folders of their own.
if ! id "$USER_NAME" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/sh "$USER_NAME"
  MADE_USER=1
fi
HOME_DIR=$(getent passwd "$USER_NAME" | cut -d: -f6)
USER_WORK=$(mktemp -d /tmp/quillora-e2e-XXXXXX)
chmod 755 "$USER_WORK"
mkdir -m 700 "$USER_WORK/runtime" "$USER_WORK/data"
chown "$USER_NAME" "$USER_WORK/runtime" "$USER_WORK/data"
DATA="$USER_WORK/data/Quillora"

start_xvfb
start_window_manager
start_pdf_printer
PRINTER=1
trap finish EXIT # in place of the printer's own
PDF_OUT="$HOME_DIR/PDF" # cups-pdf writes into the job owner's home
rm -f "$PDF_OUT"/*DBChart*.pdf
setpriv --reuid="$USER_NAME" --regid="$USER_NAME" --init-groups env -i DISPLAY="$DISPLAY" HOME="$HOME_DIR" PATH=/usr/bin:/bin LANG=C.UTF-8 \
  XDG_RUNTIME_DIR="$USER_WORK/runtime" XDG_DATA_HOME="$USER_WORK/data" \
  QT_LOGGING_RULES="quillora.*=true" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
  quillora >"$WORK/program.log" 2>&1 &
PID=$! # setpriv and env run the program in their own process
PIDS="$PIDS $PID"
# A program that shows no window says why in its own output.
attention=$(window_named Attention) || fail "no first-start box: $(cat "$WORK/program.log")"
press_enter_in "$attention"
window=$(window_named Quillora) || fail "no main window: $(cat "$WORK/program.log")"
wait_until 30 window_centred "$window" || fail "the main window was not placed at the centre"
window_geometry "$window"
calculate 27
log_written() { [ -s "$DATA/collatz.txt" ]; }
wait_until 30 log_written || fail "no calculation log in $DATA: $(ls -la "$DATA"; cat "$WORK/program.log")"
# Printing is a module of its own, loaded from the installed module folder.
click_at $((432 + 60)) $((95 + 12)) # Print chart
printed() { ls "$PDF_OUT"/*DBChart*.pdf >/dev/null 2>&1; }
wait_until 60 printed || fail "nothing printed: $(cat "$WORK/program.log")"
kill -TERM "$PID"
wait_exit "$PID" || fail "exit code $?: $(cat "$WORK/program.log")"

[ "$(cd "$DATA" && ls)" = "$(printf 'collatz.dll\ncollatz.ini\ncollatz.txt')" ] \
  || fail "unexpected files in $DATA: $(cd "$DATA" && ls | tr '\n' ' ')"
[ "$(stat -c %U "$DATA/collatz.dll" "$DATA/collatz.ini" | sort -u)" = "$USER_NAME" ] \
  || fail "the user's files are not the user's"
tr -d '\r' < "$DATA/collatz.txt" | iconv -f WINDOWS-1252 -t UTF-8 | grep -qx -- "--> Número digitado: 27" \
  || fail "log: $(cat "$DATA/collatz.txt")"
quillora-cipher decrypt "$DATA/collatz.dll" "$WORK/plain.db" || fail "database not protected"
[ "$(sqlite3 "$WORK/plain.db" 'SELECT count(*) FROM numero')" = 0 ] || fail "table numero not empty"
quillora-cipher decrypt "$DATA/collatz.ini" "$WORK/plain.ini" || fail "settings not protected"
grep -q '^Lang=1' "$WORK/plain.ini" || fail "settings: $(cat "$WORK/plain.ini")"
grep -q "quillora.files: installed layout" "$WORK/program.log" || fail "log: $(cat "$WORK/program.log")"
grep -q "quillora.files: made $DATA/collatz.dll" "$WORK/program.log" || fail "log: $(cat "$WORK/program.log")"
[ "$(prefix_state)" = "$before" ] || fail "files under the prefix changed: $(prefix_state)"

echo "PASS"
