#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Both commands on the command line, without any display: --help and
# --version answer on standard output, a wrong command line gets a usage line
# on standard error and exit code 2, and the program without a display says
# so in one line and ends with exit code 1. quillora-cipher warns when what it
# deciphered is neither a database nor settings.
#   command_line.sh <installation folder of the build>
. "$(dirname "$0")/lib.sh"
make_installation
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET

# check NAME EXIT STREAM PATTERN LINES COMMAND...: the command ends with EXIT,
# STREAM (out or err) matches the extended pattern (an empty pattern: says
# nothing), the other stream is empty, and STREAM has LINES lines (any number
# for "-").
check() {
  name=$1 want_exit=$2 stream=$3 pattern=$4 lines=$5
  shift 5
  set +e
  "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
  got_exit=$?
  set -e
  other=out
  [ "$stream" = out ] && other=err
  [ "$got_exit" = "$want_exit" ] || fail "$name: exit code $got_exit, not $want_exit ($(cat "$WORK/err"))"
  [ -z "$pattern" ] || grep -Eq -- "$pattern" "$WORK/$stream" || fail "$name: std$stream lacks /$pattern/: $(cat "$WORK/$stream")"
  [ ! -s "$WORK/$other" ] || fail "$name: std$other is not empty: $(cat "$WORK/$other")"
  [ "$lines" = - ] || [ "$(wc -l <"$WORK/$stream")" = "$lines" ] \
    || fail "$name: $(wc -l <"$WORK/$stream") lines on std$stream, not $lines"
}

version=$(sed -n 's/^project(Quillora VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
q="$APP/quillora" c="$APP/quillora-cipher"
#     name                         exit stream pattern                               lines command
check "quillora --help"            0 out '^Usage: quillora \[options\]'              -  "$q" --help
check "quillora -h"                0 out '--version'                                 -  "$q" -h
check "quillora --version"         0 out "^quillora $version\$"                     1  "$q" --version
check "quillora -v"                0 out "^quillora $version\$"                     1  "$q" -v
check "quillora --bogus"           2 err "^Usage: quillora \[options\]"              3  "$q" --bogus
check "quillora word"              2 err "Unexpected argument 'word'"                3  "$q" word
check "quillora, no display"       1 err '^quillora: no graphical display .*DISPLAY and WAYLAND_DISPLAY are not set' 1 "$q"
check "quillora, -platform xcb"    1 err '^quillora: no graphical display .*\(DISPLAY is not set\)' 1 "$q" -platform xcb
check "quillora, Wayland"          1 err '^quillora: no graphical display .*\(WAYLAND_DISPLAY is not set\)' 1 env QT_QPA_PLATFORM=wayland "$q"
check "quillora, dead display"     1 err '^quillora: no display could be opened .*\(DISPLAY=:99999\)$' 1 env DISPLAY=:99999 "$q"
check "quillora-cipher --help"     0 out '^Usage: quillora-cipher \[options\] encrypt\|decrypt SOURCE DESTINATION$' - "$c" --help
check "quillora-cipher --version"  0 out "^quillora-cipher $version\$"              1  "$c" --version
check "quillora-cipher --bogus"    2 err '^Usage: quillora-cipher'                   3  "$c" --bogus
check "quillora-cipher, too few"   2 err 'Missing arguments'                         3  "$c" decrypt "$APP/collatz.dll"
check "quillora-cipher, no command" 2 err "unknown command 'mangle'"                 2  "$c" mangle a b

# A database deciphers silently; a file that was never enciphered is named.
check "decrypt the database"       0 out ''                                          0  "$c" decrypt "$APP/collatz.dll" "$WORK/plain.db"
printf '[General]\r\nLang=2\r\n' >"$WORK/settings"
"$c" encrypt "$WORK/settings" "$WORK/collatz.ini"
check "decrypt settings"           0 out ''                                          0  "$c" decrypt "$WORK/collatz.ini" "$WORK/plain.ini"
check "decrypt a plain file"       0 err 'warning: .*plain2.ini is neither an SQLite database nor settings text' 1 \
  "$c" decrypt "$WORK/settings" "$WORK/plain2.ini"
echo "PASS"
