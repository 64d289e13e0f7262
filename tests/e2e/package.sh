#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The Debian package on this machine: built from debian/ by
# scripts/package.sh (dpkg-buildpackage in a copy of the source), installed
# with dpkg, checked as installed by installed_package.sh (the program run by
# an ordinary user under Xvfb), then removed and purged. Needs root (skipped
# without), and a machine where no quillora package is installed yet.
#   package.sh <source folder>
. "$(dirname "$0")/lib.sh" /usr/bin
SOURCE=$1
SKIP=77
[ "$(id -u)" = 0 ] || { echo "SKIP: installing a package needs root"; exit $SKIP; }
if dpkg-query -W -f='${Status}' quillora 2>/dev/null | grep -q installed; then
  echo "SKIP: a quillora package is already installed here; it is not this test's to remove"
  exit $SKIP
fi

sh "$SOURCE/scripts/package.sh" "$WORK/deb" >"$WORK/package" 2>"$WORK/package.log" \
  || fail "no package: $(tail -n 40 "$WORK/package.log")"
deb=$(tail -n 1 "$WORK/package")
trap 'cleanup; dpkg --purge quillora >/dev/null 2>&1 || true' EXIT
dpkg -i "$deb" >/dev/null || fail "dpkg -i failed"
sh "$(dirname "$0")/installed_package.sh" "$SOURCE" || fail "the installed package"

dpkg -r quillora >/dev/null || fail "dpkg -r failed"
[ ! -e /usr/bin/quillora ] && [ ! -e /usr/share/quillora ] || fail "files left after removal"
dpkg --purge quillora >/dev/null
echo "PASS"
