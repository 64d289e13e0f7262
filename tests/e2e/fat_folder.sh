#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# A portable copy on a real FAT file system (a stick, mounted through FUSE
# as a desktop mounts it for its user): FAT keeps no permissions, so the
# program's files cannot be made private there. The companion tool says so
# and writes nothing; the program says so in a box and in its log, ends
# with exit code 1, and leaves its protected settings as they were and no
# plain copy behind. Needs FUSE (skipped without).
. "$(dirname "$0")/lib.sh"
for tool in mkfs.vfat fusefat fusermount; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
make_installation
# Room for the installation (a sanitized build's is large) and its files.
STICK="$WORK/stick"
mkdir "$STICK"
truncate -s "$(($(du -sk "$APP" | cut -f1) + 8192))K" "$WORK/stick.img"
mkfs.vfat "$WORK/stick.img" >/dev/null
fusefat -o rw+ "$WORK/stick.img" "$STICK" >/dev/null 2>&1 || { echo "SKIP: FUSE cannot mount here"; exit 77; }
trap 'fusermount -u "$STICK" 2>/dev/null; cleanup' EXIT
start_xvfb

mkdir "$STICK/app"
cp "$APP"/* "$STICK/app/"
CAUSE='The file system does not keep permissions (FAT, for instance), so the program.s files cannot be made private on it'

# The companion tool refuses to write its result there.
printf '[General]\r\nLeft=100\r\nTop=100\r\nLang=3\r\n' >"$WORK/settings.ini"
code=0
"$CIPHER" encrypt "$WORK/settings.ini" "$STICK/app/collatz.ini" 2>"$WORK/cipher.log" || code=$?
[ "$code" = 1 ] || fail "quillora-cipher on FAT ended with $code"
grep -q "^quillora-cipher: Cannot create file \".*collatz.ini\". $CAUSE" "$WORK/cipher.log" ||
  fail "quillora-cipher: $(cat "$WORK/cipher.log")"
[ ! -e "$STICK/app/collatz.ini" ] || fail "quillora-cipher left a file on FAT"

# Settings made elsewhere and copied to the stick, as a user would.
"$CIPHER" encrypt "$WORK/settings.ini" "$WORK/collatz.ini"
cp "$WORK/collatz.ini" "$STICK/app/"
before=$(digest "$STICK/app/collatz.ini")
"$STICK/app/quillora" >"$WORK/program.log" 2>&1 &
PID=$!
PIDS="$PIDS $PID"
press_enter_in "$(window_named Quillora)"
code=0
wait_exit "$PID" || code=$?
[ "$code" = 1 ] || fail "the start on FAT ended with $code: $(cat "$WORK/program.log")"
grep -q "^quillora.report: .*\"$STICK/app/d/.*\". $CAUSE" "$WORK/program.log" ||
  fail "message: $(cat "$WORK/program.log")"
[ "$(digest "$STICK/app/collatz.ini")" = "$before" ] || fail "the protected settings changed"
leftover=$(find "$STICK/app/d" -type f 2>/dev/null || true)
[ -z "$leftover" ] || fail "plain copies left on FAT: $leftover"
echo "PASS"
