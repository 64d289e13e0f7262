#!/bin/sh
# A signed update of the real program: a release "version N+1" (a small test
# program standing in for the new quillora) is published with the signing
# tool on a local HTTP server; the check at start finds it, a person goes
# through the wizard in Portuguese and presses Restart. The old program must
# end through its close steps, the new file must be in place and started,
# and nothing else may be left in the installation folder.
. "$(dirname "$0")/lib.sh"
start_xvfb
start_window_manager
make_installation
NEW_VERSION=1.0.0.59 # one past the project's version

# The release: the new "program" only records that it was started.
SERVER="$WORK/server"
RELEASE="$SERVER/wuTestWU"
mkdir -p "$RELEASE"
cat > "$RELEASE/quillora" <<EOF
#!/bin/sh
echo "$NEW_VERSION started in \$(pwd) with [\$*]" > "\$(dirname "\$0")/updated-started"
EOF
NEW_PROGRAM=$(cat "$RELEASE/quillora")
printf 'Versão %s: cálculos mais rápidos.\n' "$NEW_VERSION" > "$RELEASE/whatsnewPT.txt"
printf 'Licença de uso do Quillora.\n' > "$RELEASE/eulaPT.txt"
"$BUILD_APP/quillora-sign" keygen "$WORK/release.key" "$WORK/release.pub" >/dev/null
"$BUILD_APP/quillora-sign" publish "$WORK/release.key" "$RELEASE" "$NEW_VERSION" >/dev/null

# A real HTTP server on a port it picks itself; its log shows which files the
# wizard has asked for.
/usr/bin/python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$SERVER" \
  >"$WORK/server.out" 2>"$WORK/server.log" &
PIDS="$PIDS $!"
PORT=""
for _ in $(seq 100); do
  PORT=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$WORK/server.out")
  [ -n "$PORT" ] && break
  sleep 0.1
done
[ -n "$PORT" ] || fail "the HTTP server did not start"

cat > "$APP/quillora.conf" <<EOF
[Installation]
UpdateHost=127.0.0.1:$PORT
UpdateTimeout=10
UpdatePublicKey=$(cat "$WORK/release.pub")
EOF
BEFORE=$(ls -A "$APP" | sort)

# How many times the server was asked for a file of the release.
requests() {
  grep -c "\"GET /wuTestWU/$1 " "$WORK/server.log" || true
}

# Presses a key in the window until the server has been asked for a file
# $2 times (a page of the wizard that fetches something has been reached).
key_until_requested() {
  for _ in $(seq 20); do
    [ "$(requests "$3")" -ge "$2" ] && return 0
    xdotool windowfocus --sync "$WIZARD" key "$1" 2>/dev/null || true
    for _ in $(seq 10); do
      [ "$(requests "$3")" -ge "$2" ] && return 0
      sleep 0.1
    done
  done
  fail "$3 was not asked for $2 times"
}

"$APP/quillora" &
pid=$!
PIDS="$PIDS $pid"
press_enter_in "$(window_named Attention)"
WIZARD=$(window_named "New version available — Quillora")
[ "$(requests TestWU.INF)" = 1 ] || fail "the check at start did not ask the server"
xdotool search --onlyvisible --name '^Quillora$' >/dev/null 2>&1 && fail "the main window came before the wizard"

shot() { [ -z "${SHOTS:-}" ] || import -window root "$SHOTS/$1.png"; }
shot 1-welcome
key_until_requested Return 2 TestWU.INF       # Iniciar: the check
shot 2-check
key_until_requested Return 1 whatsnewPT.txt   # Obter actualização
shot 3-whatsnew
key_until_requested Return 1 eulaPT.txt       # Próximo
shot 4-licence
xdotool windowfocus --sync "$WIZARD" key Tab Up
sleep 0.5
shot 5-accepted
key_until_requested Return 1 quillora
sleep 1
shot 6-done
