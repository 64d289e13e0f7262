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
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET LC_MESSAGES LANGUAGE
export LC_ALL=C.UTF-8 # English, unless a check names a language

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
check "quillora --version"         0 out "^quillora $version\$"                     3  "$q" --version
check "quillora -v"                0 out '^Licence: proprietary; private, non-commercial use only\.$' 3 "$q" -v
check "quillora --version, ©"      0 out '^Copyright © 2026 Quillora developers$'   3  "$q" --version
check "quillora --help, report"    0 out '^Report problems to <developers@quillora\.example>\.$' - "$q" --help
check "quillora --bogus"           2 err "^Usage: quillora \[options\]"              3  "$q" --bogus
check "quillora word"              2 err "Unexpected argument 'word'"                3  "$q" word
check "quillora, no display"       1 err '^quillora: no graphical display .*DISPLAY and WAYLAND_DISPLAY are not set' 1 "$q"
check "quillora, -platform xcb"    1 err '^quillora: no graphical display .*\(DISPLAY is not set\)' 1 "$q" -platform xcb
check "quillora, Wayland"          1 err '^quillora: no graphical display .*\(WAYLAND_DISPLAY is not set\)' 1 env QT_QPA_PLATFORM=wayland "$q"
check "quillora, dead display"     1 err '^quillora: no display could be opened .*\(DISPLAY=:99999\)$' 1 env DISPLAY=:99999 "$q"
check "quillora-cipher --help"     0 out '^Usage: quillora-cipher \[options\] encrypt\|decrypt SOURCE DESTINATION$' - "$c" --help
check "quillora-cipher --version"  0 out "^quillora-cipher $version\$"              3  "$c" --version
check "quillora-cipher --bogus"    2 err '^Usage: quillora-cipher'                   3  "$c" --bogus
check "quillora-cipher, too few"   2 err 'Missing arguments'                         3  "$c" decrypt "$APP/collatz.dll"
check "quillora-cipher, no command" 2 err "unknown command 'mangle'"                 2  "$c" mangle a b

# In the locale's language: LC_ALL before LC_MESSAGES before LANG, and
# English for a language the program does not speak. French sets a no-break
# space inside « » and before : and ;.
de="env LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8" fr="env LC_ALL=fr_FR.UTF-8 LANG=de_DE.UTF-8"
#     name                         exit stream pattern                               lines command
check "de: --help"                 0 out '^  -h, --help +Zeigt diese Hilfe an und beendet das Programm\.$' - $de "$q" --help
check "de: --help, report"         0 out '^Melden Sie Probleme an <developers@quillora\.example>\.$' - $de "$c" --help
check "de: --version"              0 out '^Lizenz: proprietär; nur für die private, nicht kommerzielle Nutzung\.$' 3 $de "$q" --version
check "de: --bogus"                2 err '^quillora: Unbekannte Option „bogus“\.$'     3  $de "$q" --bogus
check "de: --bogus, help"          2 err '^Weitere Informationen erhalten Sie mit „quillora --help“\.$' 3 $de "$q" --bogus
check "de: word"                   2 err '^quillora: Unerwartetes Argument „word“\.$'  3  $de "$q" word
check "de: no display"             1 err '^quillora: keine grafische Anzeige, auf der das Fenster erscheinen kann \(DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt\)$' 1 $de "$q"
check "de: dead display"           1 err '^quillora: es konnte keine Anzeige geöffnet werden, auf der das Fenster erscheinen kann \(' 1 $de DISPLAY=:99999 "$q"
check "de: cipher, too few"        2 err '^quillora-cipher: Es fehlen Argumente\.$'    3  $de "$c" decrypt x
check "de: cipher, no command"     2 err '^quillora-cipher: unbekannter Befehl „mangle“: Verwenden Sie encrypt oder decrypt$' 2 $de "$c" mangle a b
check "de: cipher, no source"      1 err '^quillora-cipher: Die Datei „.*/missing“ kann nicht geöffnet werden\. Die Datei oder der Ordner existiert nicht\.$' 1 $de "$c" decrypt "$WORK/missing" "$WORK/out"
check "fr: --help"                 0 out '^  -h, --help +Affiche cette aide et quitte\.$'  - $fr "$q" --help
check "fr: --help, report"         0 out '^Signalez les problèmes à <developers@quillora\.example>\.$' - $fr "$c" --help
check "fr: --version"              0 out '^Licence : propriétaire ; usage privé et non commercial uniquement\.$' 3 $fr "$c" --version
check "fr: --bogus"                2 err '^quillora-cipher: Option inconnue « bogus »\.$' 3 $fr "$c" --bogus
check "fr: --bogus, help"          2 err "^Pour plus d'informations, exécutez « quillora-cipher --help »\.\$" 3 $fr "$c" --bogus
check "fr: word"                   2 err '^quillora: Argument inattendu « word »\.$'   3  $fr "$q" word
check "fr: no display"             1 err "^quillora: aucun affichage graphique pour montrer la fenêtre \(DISPLAY n'est pas définie\)\$" 1 $fr "$q" -platform xcb
check "fr: cipher, too few"        2 err '^quillora-cipher: Arguments manquants\.$'     3  $fr "$c" decrypt x
check "fr: cipher, no command"     2 err '^quillora-cipher: commande inconnue « mangle » : utilisez encrypt ou decrypt$' 2 $fr "$c" mangle a b
check "LC_MESSAGES before LANG"    2 err '^quillora: Unbekannte Option „bogus“\.$'     3  env LC_ALL= LC_MESSAGES=de_DE.UTF-8 LANG=fr_FR.UTF-8 "$q" --bogus
check "a language not spoken"      2 err "^quillora: Unknown option 'bogus'\.\$"       3  env LC_ALL=nl_NL.UTF-8 "$q" --bogus

# A database deciphers silently; a file that was never enciphered is named.
check "decrypt the database"       0 out ''                                          0  "$c" decrypt "$APP/collatz.dll" "$WORK/plain.db"
printf '[General]\r\nLang=2\r\n' >"$WORK/settings"
"$c" encrypt "$WORK/settings" "$WORK/collatz.ini"
check "decrypt settings"           0 out ''                                          0  "$c" decrypt "$WORK/collatz.ini" "$WORK/plain.ini"
check "decrypt a plain file"       0 err 'warning: .*plain2.ini is neither an SQLite database nor settings text' 1 \
  "$c" decrypt "$WORK/settings" "$WORK/plain2.ini"
echo "PASS"
