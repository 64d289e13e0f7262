#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# A signed update of the real program: a release "version N+1" (a small test
# program standing in for the new quillora, and a new sound module) is published with the signing
# tool on a local HTTP server; the check at start finds it, a person goes
# through the wizard in Portuguese and presses Restart. The old program must
# end through its close steps, the new file must be in place and started,
# and nothing else may be left in the installation folder.
. "$(dirname "$0")/lib.sh"
: "${QUILLORA_SIGN:?the signing tool of the build}"
start_xvfb
start_window_manager
make_installation
NEW_VERSION=1.0.0.59 # one past the project's version

# The release: the new "program" passes its trial start and otherwise only
# records that it was started.
SERVER="$WORK/server"
RELEASE="$SERVER/wuTestWU"
mkdir -p "$RELEASE"
cat > "$RELEASE/quillora" <<EOF
#!/bin/sh
[ "\$*" = --self-check ] && exit 0
here=\$(dirname "\$0")
old=\$([ -e "\$here/d" ] && echo running || echo ended)
echo "$NEW_VERSION started in \$(pwd) with [\$*], old program \$old" > "\$here/updated-started"
EOF
NEW_PROGRAM=$(cat "$RELEASE/quillora")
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

# The installation ends on the last page, whose Finish button is Reiniciar.
new_program_installed() {
  [ "$(cat "$APP/quillora")" = "$NEW_PROGRAM" ] && cmp -s "$RELEASE/quillora-sound.so" "$APP/quillora-sound.so"
}
wait_until 30 new_program_installed || fail "the new program was not installed"
[ ! -e "$APP/updated-started" ] || fail "the new program started before Reiniciar"
press_enter_in "$WIZARD"
wait_exit "$pid" || fail "the old program ended with exit code $?"

wait_until 30 test -e "$APP/updated-started" || fail "the new program was not started"
[ "$(cat "$APP/updated-started")" = "$NEW_VERSION started in $APP with [], old program ended" ] ||
  fail "the new program was started as: $(cat "$APP/updated-started")"

# The old program's close steps: settings saved, table emptied, files
# protected, working folder removed.
"$APP/quillora-cipher" decrypt "$APP/collatz.ini" "$WORK/settings.ini" || fail "settings not protected"
grep -q "^Lang=1" "$WORK/settings.ini" || fail "settings: $(cat "$WORK/settings.ini")"
"$APP/quillora-cipher" decrypt "$APP/collatz.dll" "$WORK/plain.db" || fail "database not protected"
[ "$(sqlite3 "$WORK/plain.db" 'SELECT count(*) FROM numero')" = 0 ] || fail "table numero not empty"
[ ! -e "$APP/d" ] || fail "working folder left"

# Nothing else: no temporary file of the installation, no download left
# (the single-copy guard's lock file stays).
expected=$(printf '%s\n' .quillora.lock collatz.dll collatz.ini quillora quillora-cipher quillora-http.so quillora-print.so quillora-sound.so \
  quillora.conf update-trust updated-started)
[ "$(ls -A "$APP")" = "$expected" ] || fail "installation folder holds: $(ls -A "$APP" | tr '\n' ' ')"
[ -x "$APP/quillora" ] && [ -x "$APP/quillora-sound.so" ] || fail "the new files are not executable"
echo "PASS"
