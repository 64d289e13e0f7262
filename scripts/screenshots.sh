#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Takes the screenshots in docs/ from the real program under Xvfb with a
# window manager: the main window after calculating 27 in each of the six
# languages, under GNOME's dark style, at twice the scale and without the
# design fonts, the About and explanation windows in German and French, and
# the update wizard's pages in German and Spanish, a failed installation and
# a cancelled check in German, the notice of a restored version in German and
# Portuguese, an error box in German and in French, a
# damaged database in German and an installation on a full disk in French.
# The window at a scale factor of 1.5 in English and German, reopened at
# the position it was closed at under a scale factor of 1.
# For maintainers; not part of the test suite. Run after scripts/build.sh.
#   scripts/screenshots.sh            all of them
#   scripts/screenshots.sh errors     only the error boxes
#   scripts/screenshots.sh update     only the failed installation and the cancelled check
#   scripts/screenshots.sh causes     only a damaged database (German) and an
#                                     installation on a full disk (French)
#   scripts/screenshots.sh scaled     only the window at a scale factor of 1.5,
#                                     reopened where it was closed at 1
#   scripts/screenshots.sh restored   only the notice that a new version could
#                                     not start and the previous one was restored
#                                     (German and Portuguese)
set -eu
cd "$(dirname "$0")/.."
DOCS=$PWD/docs
ONLY=${1:-}
set -- "$PWD/build/app"
QUILLORA_SIGN=$PWD/build/tools/quillora-sign/quillora-sign
# The error boxes show the installation's path: a fixed folder keeps a
# screenshot taken again identical to the pixel.
E2E_WORK=/tmp/quillora-screenshots
rm -rf "$E2E_WORK"
mkdir -m 700 "$E2E_WORK"
export E2E_WORK
. tests/e2e/lib.sh
start_xvfb
start_window_manager
make_installation

# Starts the program in language $1, from a settings file that names it, and
# waits for the main window. Further arguments run the program through a
# command, as in "start_in 3 env QT_SCALE_FACTOR=2". The settings file holds
# the window's position too when SETTINGS_POSITION gives it ("Left=460\r\nTop=292\r\n").
start_in() {
  printf '[General]\r\n%bLang=%s\r\n' "${SETTINGS_POSITION:-}" "$1" > "$WORK/settings.ini"
  "$APP/quillora-cipher" encrypt "$WORK/settings.ini" "$APP/collatz.ini"
  shift
  "$@" "$APP/quillora" &
  PID=$!
  PIDS="$PIDS $PID"
  MAIN_WINDOW=$(window_named Quillora)
  sleep 0.5
}

# Types 27 into the number field and presses Calculate; $1 is the scale
# factor the program runs at (1 unless given).
calculate_27() {
  s=${1:-1}
  eval "$(xwininfo -id "$MAIN_WINDOW" | awk '/Absolute upper-left X/{print "WX="$4} /Absolute upper-left Y/{print "WY="$4} /Height:/{print "WH="$2}')"
  menu=$((WH - $(scaled 647)))
  xdotool mousemove --sync $((WX + $(scaled 492))) $((WY + menu + $(scaled 34))) click 1
  xdotool type --delay 30 27
  xdotool mousemove --sync $((WX + $(scaled 492))) $((WY + menu + $(scaled 69))) click 1
  xdotool mousemove --sync $((WX + $(scaled 660))) $((WY + menu + $(scaled 100))) # the pointer off the buttons
  sleep 1.5
}

# A length in the window's pixels at the scale factor $s, in screen pixels.
scaled() { awk -v n="$1" -v s="$s" 'BEGIN { printf "%d", n * s }'; }

# Opens the last menu (Help) from the keyboard, chooses its entry reached
# with the key $1 (Return: the first, Up: the last), and photographs the
# window titled $2 as docs/$3.
shoot_help_entry() {
  xdotool windowfocus --sync "$MAIN_WINDOW" key alt sleep 0.3 key Left sleep 0.3 key Return sleep 0.3
  [ "$1" = Return ] || xdotool key "$1" sleep 0.2
  xdotool key Return
  dialog=$(window_named "$2")
  sleep 0.7
  import -window "$dialog" "$DOCS/$3"
  press_enter_in "$dialog"
}

end_program() {
  kill -TERM "$PID"
  wait_exit "$PID" || fail "exit code $?"
}

[ -n "$ONLY" ] || for language in pt de en es fr it; do
  number=$(($(echo "pt de en es fr it" | tr ' ' '\n' | grep -n "^$language$" | cut -d: -f1)))
  start_in "$number"
  calculate_27
  import -window "$MAIN_WINDOW" "$DOCS/main-$language.png"
  case $language in
    de)
      shoot_help_entry Return "Collatz Vermutung - was ist ..." whatis-de.png
      shoot_help_entry Up "Über …" about-de.png ;;
    fr)
      shoot_help_entry Return "Conjecture de Collatz - qu'est-ce que ..." whatis-fr.png
      shoot_help_entry Up "À propos de …" about-fr.png ;;
  esac
  end_program
done

if [ -z "$ONLY" ]; then
  # The main window after 27 under GNOME's dark style, at a scale factor of 2
  # on the 1280x1024 screen, and without the design fonts (as root: their
  # folder is hidden in a mount namespace of the program's own).
  start_in 3 env QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
  sleep 1 # the GTK theme makes the first paint slower
  calculate_27
  import -window "$MAIN_WINDOW" "$DOCS/main-adwaita-dark.png"
  end_program
  start_in 3 env QT_SCALE_FACTOR=2
  calculate_27 2
  import -window root "$DOCS/main-scaled-2x.png"
  end_program
  start_in 2 sh tests/ui/without-design-fonts.sh
  calculate_27
  import -window "$MAIN_WINDOW" "$DOCS/main-no-design-fonts-de.png"
  end_program
fi
[ -n "$ONLY" ] || echo "screenshots written to docs/"

# The main window after 27 at a scale factor of 1.5 on the 1280x1024 screen,
# reopened at the position it had at a scale factor of 1 (460, 292): it is
# moved only as far as the whole window needs to stay on the screen.
if [ -z "$ONLY" ] || [ "$ONLY" = scaled ]; then
  for language in en de; do
    number=$([ $language = en ] && echo 3 || echo 2)
    SETTINGS_POSITION='Left=460\r\nTop=292\r\n' start_in $number env QT_SCALE_FACTOR=1.5
    calculate_27 1.5
    import -window root "$DOCS/main-scaled-1.5x-$language.png"
    end_program
  done
  echo "the window at a scale factor of 1.5 written to docs/"
fi
[ "$ONLY" != scaled ] || exit 0

# An error box in language $1 (a language number), written to
# docs/error-$2.png: the calculation log cannot be made, for a folder of its
# name stands in its place.
error_box() {
  for id in $(xdotool search --onlyvisible --name '^Quillora$' 2>/dev/null); do
    [ "$id" = "$MAIN_WINDOW" ] || { echo "$id"; return 0; }
  done
  return 1
}
shoot_error_box() {
  start_in "$1"
  # The log the main window screenshots wrote makes way for a folder.
  rm -f "$APP/collatz.txt"
  mkdir "$APP/collatz.txt"
  calculate_27
  wait_until 30 error_box >/dev/null || fail "no error box"
  box=$(error_box)
  sleep 0.5
  import -window "$box" "$DOCS/error-$2.png"
  press_enter_in "$box"
  end_program
  rmdir "$APP/collatz.txt"
}
if [ -z "$ONLY" ] || [ "$ONLY" = errors ]; then
  shoot_error_box 2 de
  shoot_error_box 5 fr
  echo "error boxes written to docs/"
fi
[ "$ONLY" != errors ] || exit 0

# A damaged database in German: one page of the table overwritten, as a
# failing disk leaves it; the box at start names the cause in German.
shoot_damaged_database() {
  python3 - "$WORK/damaged.db" <<'PY'
import sqlite3, sys
path = sys.argv[1]
db = sqlite3.connect(path)
db.execute("CREATE TABLE numero (ocorrencia INTEGER, calculo CHAR(100), valor DOUBLE)")
db.executemany("INSERT INTO numero VALUES (?, 'x', ?)", [(i, i) for i in range(2000)])
db.commit()
db.close()
with open(path, "r+b") as f:
    f.seek(4096)
    f.write(b"\xa5" * 4096)
PY
  cp "$APP/collatz.dll" "$WORK/collatz.dll.sound"
  "$APP/quillora-cipher" encrypt "$WORK/damaged.db" "$APP/collatz.dll"
  printf '[General]\r\nLang=2\r\n' > "$WORK/settings.ini"
  "$APP/quillora-cipher" encrypt "$WORK/settings.ini" "$APP/collatz.ini"
  "$APP/quillora" &
  PID=$!
  PIDS="$PIDS $PID"
  # The box comes before the main window: the program's only window then.
  wait_until 30 xdotool search --onlyvisible --pid "$PID" --name '^Quillora$' >/dev/null \
    || fail "no box for the damaged database"
  box=$(xdotool search --onlyvisible --pid "$PID" --name '^Quillora$' | head -n 1)
  sleep 0.7
  import -window "$box" "$DOCS/damaged-database-de.png"
  press_enter_in "$box"
  sleep 1
  end_program
  cp "$WORK/collatz.dll.sound" "$APP/collatz.dll"
}
if [ -z "$ONLY" ] || [ "$ONLY" = causes ]; then
  shoot_damaged_database
  echo "the damaged database's box written to docs/"
fi

# The update wizard's pages in German and Spanish, one sheet per language,
# against a local server offering a signed release.
SERVER="$WORK/server"
mkdir -p "$SERVER/wuTestWU"
printf '#!/bin/sh\n' > "$SERVER/wuTestWU/quillora"
printf 'Die Diagramme zeichnen lange Folgen schneller.\n' > "$SERVER/wuTestWU/whatsnewDE.txt"
printf 'Lizenz: frei für jeden Gebrauch.\n' > "$SERVER/wuTestWU/eulaDE.txt"
printf 'Los gráficos dibujan más rápido las trayectorias largas.\n' > "$SERVER/wuTestWU/whatsnewSP.txt"
printf 'Licencia: libre para cualquier uso.\n' > "$SERVER/wuTestWU/eulaSP.txt"
publish_release "$SERVER/wuTestWU" 1.0.0.59 16/12/2026 09:30
start_http_server "$SERVER"

# Goes through the wizard in language $1 (a language number) and writes
# docs/wizard-$2.png.
# Goes through the wizard's pages up to the installation: start, the
# update, what's new, the licence accepted, next.
through_wizard_to_install() {
  for step in 1 2 3 4 5; do
    sleep 1
    [ "$step" = 4 ] && xdotool windowfocus --sync "$wizard" key Tab Up space && sleep 0.3
    xdotool windowfocus --sync "$wizard" key Return
  done
}

# A fresh installation in language $1 that finds the release at start; sets
# PID and wizard.
start_wizard() {
  rm -rf "$APP"
  make_installation
  printf '[General]\r\nLang=%s\r\n' "$1" > "$WORK/settings.dat"
  "$APP/quillora-cipher" encrypt "$WORK/settings.dat" "$APP/collatz.ini"
  point_update_check_here
  "$APP/quillora" &
  PID=$!
  PIDS="$PIDS $PID"
  wizard=$(window_named "New version available")
}

shoot_wizard() {
  start_wizard "$1"
  for page in 1 2 3 4 5 6; do
    sleep 1
    import -window "$wizard" "$WORK/page-$page.png"
    [ "$page" = 4 ] && xdotool windowfocus --sync "$wizard" key Tab Up space && sleep 0.3 &&
      import -window "$wizard" "$WORK/page-$page.png"
    [ "$page" = 6 ] || xdotool windowfocus --sync "$wizard" key Return
  done
  montage "$WORK"/page-[1-6].png -tile 2x3 -geometry +6+6 "$DOCS/wizard-$2.png"
  kill -TERM "$PID"
  wait_exit "$PID" || true
}
if [ -z "$ONLY" ]; then
  shoot_wizard 2 de
  shoot_wizard 4 es
  echo "wizard screenshots written to docs/"
fi

# A release that passes its trial start and aborts on every real start,
# installed through the wizard in German and in Portuguese: the next start
# restores the previous version and says so (docs/update-restored-LANG.png).
shoot_restored() {
  printf '#!/bin/sh\n[ "$*" = --self-check ] && exit 0\nkill -ABRT $$\n' >"$SERVER/wuTestWU/quillora"
  publish_release "$SERVER/wuTestWU" 1.0.0.59 16/12/2026 09:30
  start_wizard "$1"
  # Without texts: start, the update, the components' next.
  for step in 1 2 3; do
    sleep 1
    xdotool windowfocus --sync "$wizard" key Return
  done
  wait_until 30 grep -q '^pending ' "$APP/update-release" || fail "the broken release was not installed"
  kill -TERM "$PID"
  wait_exit "$PID" || true
  "$APP/quillora" &
  PID=$!
  PIDS="$PIDS $PID"
  notice=$(window_named Quillora)
  sleep 0.7
  import -window "$notice" "$DOCS/update-restored-$2.png"
  press_enter_in "$notice"
  window_named Quillora >/dev/null
  end_program
}
if [ -z "$ONLY" ] || [ "$ONLY" = restored ]; then
  mkdir -p "$WORK/texts"
  mv "$SERVER/wuTestWU/"*.txt "$WORK/texts/"
  shoot_restored 2 de
  shoot_restored 1 pt
  mv "$WORK/texts/"*.txt "$SERVER/wuTestWU/"
  printf '#!/bin/sh\n' >"$SERVER/wuTestWU/quillora"
  publish_release "$SERVER/wuTestWU" 1.0.0.59 16/12/2026 09:30
  echo "the restored version's notice written to docs/"
  [ "$ONLY" != restored ] || exit 0
fi

# A release that does not fit on the disk, in French: the installation
# folder lies on a small file system of its own (as root), so that the new
# file cannot be written beside the old one.
if [ -z "$ONLY" ] || [ "$ONLY" = causes ]; then
  [ "$(id -u)" = 0 ] || fail "the full disk needs root (a tmpfs of its own)"
  head -c 3000000 /dev/zero | tr '\0' '#' >"$SERVER/wuTestWU/quillora-cipher"
  printf 'Les graphiques tracent plus vite les longues trajectoires.\n' > "$SERVER/wuTestWU/whatsnewFR.txt"
  printf 'Licence : libre pour tout usage.\n' > "$SERVER/wuTestWU/eulaFR.txt"
  publish_release "$SERVER/wuTestWU" 1.0.0.59 16/12/2026 09:30
  rm -rf "$APP"
  make_installation
  size=$(du -sk "$APP" | cut -f1)
  mv "$APP" "$WORK/app.full"
  mkdir "$APP"
  mount -t tmpfs -o size=$((size + 1024))k tmpfs "$APP"
  cp -a "$WORK/app.full/." "$APP/"
  printf '[General]\r\nLang=5\r\n' > "$WORK/settings.dat"
  "$APP/quillora-cipher" encrypt "$WORK/settings.dat" "$APP/collatz.ini"
  point_update_check_here
  "$APP/quillora" &
  PID=$!
  PIDS="$PIDS $PID"
  wizard=$(window_named "New version available")
  through_wizard_to_install
  sleep 3
  import -window "$wizard" "$DOCS/install-full-disk-fr.png"
  kill -TERM "$PID"
  wait_exit "$PID" || true
  umount -l "$APP"
  rm -rf "$APP" "$WORK/app.full" "$SERVER/wuTestWU/quillora-cipher" "$SERVER/wuTestWU/"*FR.txt
  make_installation
  publish_release "$SERVER/wuTestWU" 1.0.0.59 16/12/2026 09:30
  echo "the installation on a full disk written to docs/"
  [ "$ONLY" != causes ] || exit 0
fi

# A release whose network module does not load is refused whole: the
# download page says why, in German. Its program is a real one, whose trial
# start loads the module staged beside it.
cp "$APP/quillora" "$SERVER/wuTestWU/quillora"
printf 'not a module\n' > "$SERVER/wuTestWU/quillora-http.so"
publish_release "$SERVER/wuTestWU" 1.0.0.59 16/12/2026 09:30
start_wizard 2
through_wizard_to_install
sleep 2
import -window "$wizard" "$DOCS/update-refused-de.png"
kill -TERM "$PID"
wait_exit "$PID" || true
rm "$SERVER/wuTestWU/quillora-http.so"


# A check from the Help menu that the user cancels, in German: a server that
# takes the connection and never answers.
python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(8)
print(s.getsockname()[1], flush=True); time.sleep(3600)' >"$WORK/silent.port" &
PIDS="$PIDS $!"
wait_until 10 test -s "$WORK/silent.port" || fail "no silent server"
PORT=$(cat "$WORK/silent.port")
point_update_check_here 60
printf '[General]\r\nLang=2\r\n' > "$WORK/settings.dat"
"$APP/quillora-cipher" encrypt "$WORK/settings.dat" "$APP/collatz.ini"
"$APP/quillora" &
PID=$!
PIDS="$PIDS $PID"
# The windows of the program, the main window (the one wider than 600
# pixels) or the small one that waits for the server.
window_of_width() {
  for id in $(xdotool search --onlyvisible --pid "$PID" 2>/dev/null); do
    width=$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/{print $2}')
    if [ "$1" = wide ] && [ "${width:-0}" -gt 600 ]; then echo "$id"; return 0; fi
    if [ "$1" = small ] && [ "${width:-0}" -le 600 ]; then echo "$id"; return 0; fi
  done
  return 1
}
# The check at start waits too: its small window is cancelled first.
wait_until 30 window_of_width small >/dev/null || fail "no window while the check at start waits"
press_enter_in "$(window_of_width small)" # Abbrechen
wait_until 30 window_of_width wide >/dev/null || fail "no main window"
MAIN_WINDOW=$(window_of_width wide)
sleep 0.5
xdotool windowfocus --sync "$MAIN_WINDOW" key alt sleep 0.3 key Left sleep 0.3 key Return sleep 0.3 key Up Up Return
wait_until 30 window_of_width small >/dev/null || fail "no window while the check waits"
press_enter_in "$(window_of_width small)" # Abbrechen
notice=$(window_named Information)
sleep 0.7
import -window "$notice" "$DOCS/update-cancelled-de.png"
press_enter_in "$notice"
end_program
echo "screenshots of a refused update and a cancelled check written to docs/"
