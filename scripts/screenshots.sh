#!/bin/sh
# Takes the screenshots of the About and explanation windows in Portuguese and
# English, and of the update wizard in German and Spanish, into docs/, from
# the real program under Xvfb. For maintainers; not
# part of the test suite. Run after scripts/build.sh.
set -eu
cd "$(dirname "$0")/.."
set -- "$PWD/build/app"
. tests/e2e/lib.sh
start_xvfb
start_window_manager
make_installation
start_first_run
main=$MAIN_WINDOW

# Opens a Help entry by its access letter and photographs the window titled $3.
shoot() {
  xdotool windowfocus --sync "$main" key "alt+$1" sleep 0.3 key "$2"
  dialog=$(window_named "$3")
  sleep 0.5
  import -window "$dialog" "docs/$4"
  press_enter_in "$dialog"
}

shoot a c "Conjectura de Collatz - o que é ..." whatis-pt.png
shoot a e "Acerca ..." about-pt.png
xdotool windowfocus --sync "$main" key alt+i sleep 0.3 key e # Idioma > English
sleep 0.5
shoot h c "Collatz conjecture - what is ..." whatis-en.png
shoot h a "About …" about-en.png
echo "screenshots written to docs/"

# The update wizard's pages in German and Spanish, one sheet per language,
# against a local server offering a signed release.
kill -TERM "$PID"
wait_exit "$PID" || true
SERVER="$WORK/server"
mkdir -p "$SERVER/wuTestWU"
printf '#!/bin/sh\n' > "$SERVER/wuTestWU/quillora"
printf 'Die Diagramme zeichnen lange Folgen schneller.\n' > "$SERVER/wuTestWU/whatsnewDE.txt"
printf 'Lizenz: frei für jeden Gebrauch.\n' > "$SERVER/wuTestWU/eulaDE.txt"
printf 'Los gráficos dibujan más rápido las trayectorias largas.\n' > "$SERVER/wuTestWU/whatsnewSP.txt"
printf 'Licencia: libre para cualquier uso.\n' > "$SERVER/wuTestWU/eulaSP.txt"
"$1/quillora-sign" keygen "$WORK/release.key" "$WORK/release.pub" >/dev/null
"$1/quillora-sign" publish "$WORK/release.key" "$SERVER/wuTestWU" 1.0.0.59 16/12/2026 09:30 >/dev/null
/usr/bin/python3 -m http.server 0 --bind 127.0.0.1 --directory "$SERVER" >"$WORK/server.out" 2>/dev/null &
PIDS="$PIDS $!"
for _ in $(seq 100); do
  PORT=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$WORK/server.out")
  [ -n "$PORT" ] && break
  sleep 0.1
done

# Goes through the wizard in language $1 (a language number) and writes
# docs/wizard-$2.png.
shoot_wizard() {
  rm -rf "$APP"
  make_installation
  printf '[General]\r\nLang=%s\r\n' "$1" > "$WORK/settings.dat"
  "$APP/quillora-cipher" encrypt "$WORK/settings.dat" "$APP/collatz.ini"
  printf '[Installation]\nUpdateHost=127.0.0.1:%s\nUpdatePublicKey=%s\n' "$PORT" "$(cat "$WORK/release.pub")" \
    > "$APP/quillora.conf"
  "$APP/quillora" &
  PID=$!
  PIDS="$PIDS $PID"
  wizard=$(window_named "New version available")
  for page in 1 2 3 4 5 6; do
    sleep 1
    import -window "$wizard" "$WORK/page-$page.png"
    [ "$page" = 4 ] && xdotool windowfocus --sync "$wizard" key Tab Up space && sleep 0.3 &&
      import -window "$wizard" "$WORK/page-$page.png"
    [ "$page" = 6 ] || xdotool windowfocus --sync "$wizard" key Return
  done
  montage "$WORK"/page-[1-6].png -tile 2x3 -geometry +6+6 "docs/wizard-$2.png"
  kill -TERM "$PID"
  wait_exit "$PID" || true
}
shoot_wizard 2 de
shoot_wizard 4 es
echo "wizard screenshots written to docs/"
