#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# A signed update of the real program: a release "version N+1" (the real
# program and a new sound module, each marked) is published with the signing
# tool on a local HTTP server; the check at start finds it, a person goes
# through the wizard in Portuguese and presses Restart. The wizard leaves the
# new release staged, pending; the old program must end through its close
# steps and start the program in place, which gives the new release its
# first start: its main window shows, it proves itself and is put in place,
# and nothing else may be left in the installation folder.
. "$(dirname "$0")/lib.sh"
: "${QUILLORA_SIGN:?the signing tool of the build}"
start_xvfb
start_window_manager
make_installation
NEW_VERSION=1.0.0.59 # one past the project's version

# The release: the real program, marked as the new one.
SERVER="$WORK/server"
RELEASE="$SERVER/wuTestWU"
mkdir -p "$RELEASE"
{ cat "$BUILD_APP/quillora"; printf '\nrelease %s\n' "$NEW_VERSION"; } >"$RELEASE/quillora"
chmod 755 "$RELEASE/quillora"
# A new module too: the installer loads it in a child process before it
# replaces anything, and it must pass.
{ cat "$BUILD_APP/quillora-sound.so"; printf '\nrelease %s\n' "$NEW_VERSION"; } >"$RELEASE/quillora-sound.so"
printf 'Versão %s: cálculos mais rápidos.\n' "$NEW_VERSION" > "$RELEASE/whatsnewPT.txt"
printf 'Licença de uso do Quillora.\n' > "$RELEASE/eulaPT.txt"
publish_release "$RELEASE" "$NEW_VERSION"

# A real HTTP server; its log shows which files the wizard has asked for.
# (The files exist before the server opens them.)
start_http_server "$SERVER"

point_update_check_here 10

# How many times the server was asked for a file of the release.
requests() {
  grep -c "\"GET /wuTestWU/$1 " "$WORK/server.log" || true
}

requested() { [ "$(requests "$2")" -ge "$1" ]; }

# Presses a key in the window until the server has been asked for a file
# $2 times (a page of the wizard that fetches something has been reached);
# a key that brought no request within a second is pressed again.
key_until_requested() {
  wait_until 60 key_brings_request "$@" || fail "$3 was not asked for $2 times"
}

key_brings_request() {
  requested "$2" "$3" && return 0
  xdotool windowfocus --sync "$WIZARD" key "$1" 2>/dev/null || true
  wait_until 1 requested "$2" "$3"
}

"$APP/quillora" &
pid=$!
PIDS="$PIDS $pid"
attention=$(window_named Attention) # first start: no settings yet
press_enter_in "$attention"
WIZARD=$(window_named "New version available")
# Before the main window shows, the wizard stands at the centre of the screen.
wait_until 30 window_centred "$WIZARD" || fail "the wizard's frame ${FW}x$FH at $FX,$FY is not centred"
[ "$(requests TestWU.INF)" = 1 ] || fail "the check at start did not ask the server"
xdotool search --onlyvisible --name '^Quillora$' >/dev/null 2>&1 && fail "the main window came before the wizard"

key_until_requested Return 2 TestWU.INF       # Iniciar: the check
key_until_requested Return 1 whatsnewPT.txt   # Obter actualização
key_until_requested Return 1 eulaPT.txt       # Próximo
# Aceito sits above Não aceito; the focus enters the pair on one of them.
xdotool windowfocus --sync "$WIZARD" key Tab Up space
key_until_requested Return 1 quillora         # Próximo, Próximo: the download

# The installation ends on the last page, whose Finish button is Reiniciar:
# the new release lies staged and pending, the old one still in place.
new_release_pending() {
  cmp -s "$RELEASE/quillora" "$APP/update-new.quillora" &&
    cmp -s "$RELEASE/quillora-sound.so" "$APP/update-new.quillora-sound.so" &&
    grep -qx "pending $NEW_VERSION 0" "$APP/update-release" 2>/dev/null
}
wait_until 30 new_release_pending || fail "the new release was not installed pending"
cmp -s "$BUILD_APP/quillora" "$APP/quillora" || fail "the old program was replaced before the new one started"
press_enter_in "$WIZARD"
wait_exit "$pid" || fail "the old program ended with exit code $?"

# The old program's close steps: settings saved, table emptied, files
# protected.
"$APP/quillora-cipher" decrypt "$APP/collatz.ini" "$WORK/settings.ini" || fail "settings not protected"
grep -q "^Lang=1" "$WORK/settings.ini" || fail "settings: $(cat "$WORK/settings.ini")"
"$APP/quillora-cipher" decrypt "$APP/collatz.dll" "$WORK/plain.db" || fail "database not protected"
[ "$(sqlite3 "$WORK/plain.db" 'SELECT count(*) FROM numero')" = 0 ] || fail "table numero not empty"

# The program in place started again and gave the new release its first
# start, whose window shows; once it has proved itself, it is in place.
new_program_installed() {
  cmp -s "$RELEASE/quillora" "$APP/quillora" && cmp -s "$RELEASE/quillora-sound.so" "$APP/quillora-sound.so"
}
MAIN_WINDOW=$(window_named Quillora)
wait_until 30 new_program_installed || fail "the new program was not put in place"
new=$(xdotool getwindowpid "$MAIN_WINDOW")
[ -n "$new" ] || fail "no process behind the main window"
tr '\0' ' ' <"/proc/$new/cmdline" | grep -q "^$APP/update-new.quillora --update-trial=" ||
  fail "the window is not the new release's first start: $(tr '\0' ' ' <"/proc/$new/cmdline")"
judge=$(sed 's/.*) [A-Z] \([0-9]*\) .*/\1/' "/proc/$new/stat")
kill -TERM "$judge" # passed on to the new program, which runs its close steps
wait_until 60 process_gone "$new" || fail "the new program did not end"
wait_until 60 process_gone "$judge" || fail "the start that judged it did not end"
[ ! -e "$APP/d" ] || fail "working folder left"

# Nothing else: no temporary file of the installation, no download left
# (the single-copy guard's lock file stays).
expected=$(printf '%s\n' .quillora.lock collatz.dll collatz.ini quillora quillora-cipher quillora-http.so quillora-print.so quillora-sound.so \
  quillora.conf update-trust)
[ "$(ls -A "$APP")" = "$expected" ] || fail "installation folder holds: $(ls -A "$APP" | tr '\n' ' ')"
[ -x "$APP/quillora" ] && [ -x "$APP/quillora-sound.so" ] || fail "the new files are not executable"
echo "PASS"
