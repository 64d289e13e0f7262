#!/bin/sh
# Takes the screenshots of the About and explanation windows in Portuguese and
# English into docs/, from the real program under Xvfb. For maintainers; not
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
