#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Refuses an include that breaks the layers (CONTRIBUTING.md): a path that
# climbs out of its folder ("../"), and a header of a Qt library that the
# file's folder may not use. The build runs it before it compiles anything;
# each fault is one line "file:line: error: ...", and any fault fails it.
#   scripts/check-includes.sh SOURCE_DIR QT_HEADERS_DIR
set -eu
cd "$1"
qt_headers=$2
libraries="Gui Widgets Sql Charts PrintSupport Multimedia Network Svg Test"

# "library header" for every header of the Qt libraries a folder may be
# refused, then the sources, read by one awk.
headers=$(mktemp)
trap 'rm -f "$headers"' EXIT
for library in $libraries; do
  ls "$qt_headers/Qt$library" | sed "s/^/$library /"
done >"$headers"

find base calc lang kit ui shell tools tests bench -name '*.h' -o -name '*.cpp' | sort |
  xargs awk '
# The Qt libraries a file may not include, by its folder. In kit/ only the
# folder of the update wizard has windows: the wait window of the check, and
# the wizard.
function forbidden_for(file) {
  if (file ~ /^base\//) return " Gui Widgets Sql Charts PrintSupport Multimedia Network Svg Test "
  if (file ~ /^calc\//) return " Gui Widgets Charts PrintSupport Multimedia Network Svg Test "
  if (file ~ /^lang\//) return " Widgets Charts PrintSupport Multimedia Network Svg Test "
  if (file ~ /^kit\/webupdate\/wizard\//) return " Charts PrintSupport Multimedia Test "
  if (file ~ /^kit\//) return " Widgets Charts PrintSupport Multimedia Svg "
  return ""
}
FNR == NR { if (!($2 in library)) library[$2] = $1; next }
FNR == 1 { forbidden = forbidden_for(FILENAME) }
/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
  name = $0
  sub(/^[^<"]*[<"]/, "", name)
  sub(/[>"].*$/, "", name)
  if (name ~ /(^|\/)\.\.\//) {
    printf "%s:%d: error: #include \"%s\" climbs out of its folder; include a header by its name, through the library that holds it\n", FILENAME, FNR, name
    faults++
  }
  qt = ""
  if (name ~ /^Qt[A-Za-z]+\//) { qt = name; sub(/\/.*$/, "", qt); sub(/^Qt/, "", qt) }
  else if (name in library) qt = library[name]
  if (qt != "" && index(forbidden, " " qt " ")) {
    folder = FILENAME; sub(/\/[^\/]*$/, "/", folder)
    printf "%s:%d: error: #include <%s> is Qt %s, which %s may not use (CONTRIBUTING.md, Layers)\n", FILENAME, FNR, name, qt, folder
    faults++
  }
}
END { if (faults) { printf "check-includes.sh: %d include(s) break the layers\n", faults; exit 1 } }
' "$headers" >&2
