#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The program as a screen reader reads it over AT-SPI, under Xvfb: the chart
# is a chart named by its title and described by its steps and highest
# value, the number field is named by its caption, the totals are a
# notification named by their text, a calculation started from the
# keyboard's place moves no focus, and the About window's link is a
# focusable link named by its address, its text box named by the window.
# Run under dbus-run-session.
. "$(dirname "$0")/lib.sh"
ATSPI="/usr/bin/python3 $(dirname "$0")/atspi.py"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run under dbus-run-session"
start_xvfb
make_installation
start_first_run
window_geometry "$MAIN_WINDOW"

expect() { grep -qxF "$2" "$WORK/$1" || fail "$1: no line \"$2\" in: $(cat "$WORK/$1")"; }

$ATSPI calculate 27 >"$WORK/calculate" || fail "calculating over AT-SPI"
expect calculate "chart before: valor / passo | "
expect calculate "field: Digite um número:"
expect calculate "chart name: Gráfico para o número 27"
expect calculate "chart description: 111 passos, valor máximo 9232"
expect calculate "totals: Número de cálculos efectuados: 111 | Foi actualizado o ficheiro ''collatz.txt'' no computador."

# The user types 27 again and clicks Calculate; the keyboard focus is on the button.
click_at $((432 + 60)) $((23 + 11))
xdotool type --delay 30 27
$ATSPI focus 8 >"$WORK/focus" &
LISTENER=$!
wait_until 60 grep -q listening "$WORK/focus" || fail "no focus listener"
click_at $((432 + 60)) $((57 + 12))
wait "$LISTENER" || fail "the focus listener failed"
if grep '^focus event: ' "$WORK/focus" | grep -v 'push button <--- Calcular$' | grep -q .; then
  fail "a focus event named another control than the pressed button: $(cat "$WORK/focus")"
fi

$ATSPI about >"$WORK/about" || fail "the About window over AT-SPI"
expect about "link role: link"
expect about "link name: https://quillora.example/"
expect about "link focusable: True"
expect about "text box name: Acerca ..."

kill -TERM "$PID"
wait_exit "$PID" || fail "exit code $?"
echo "PASS"
