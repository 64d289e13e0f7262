#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Builds the Debian package of the build in build/ (or the folder given) and
# checks it: the files it holds and does not hold, its dependencies, its
# desktop entry and its AppStream description, and lintian. Prints the
# package's path.
#   scripts/package.sh [build-folder [output-folder]]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$build}
mkdir -p "$out"
out=$(cd "$out" && pwd)

cmake --build "$build" >&2
rm -f "$out"/quillora_*.deb
(cd "$build" && cpack -G DEB -B "$out" >&2)
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/quillora_*.deb)

fail() { echo "FAIL: $*" >&2; exit 1; }
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/quillora ./usr/bin/quillora-cipher ./usr/share/quillora/collatz.db \
  ./usr/share/applications/example.quillora.Quillora.desktop \
  ./usr/share/metainfo/example.quillora.Quillora.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/quillora.svg \
  ./usr/share/icons/hicolor/48x48/apps/quillora.png ./usr/share/doc/quillora/copyright \
  ./usr/share/doc/quillora/changelog.gz ./usr/share/man/man1/quillora.1.gz ./usr/share/man/man1/quillora-cipher.1.gz; do
  echo "$contents" | grep -qx "$file" || fail "$file is not in the package"
done
for module in http print sound; do
  echo "$contents" | grep -qx "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/quillora/quillora-$module.so" \
    || fail "the $module module is not in the package"
done
echo "$contents" | grep -q 'quillora-sign' && fail "the signing tool is in the package"
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libsodium23; do
  echo "$depends" | grep -q "$package" || fail "Depends lacks $package: $depends"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
problems=$(sh "$root/scripts/check-desktop-entry.sh" "$unpacked/usr/share/applications/example.quillora.Quillora.desktop") \
  || fail "desktop entry: $problems"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/example.quillora.Quillora.metainfo.xml" >&2 \
  || fail "AppStream description"
# Debian's own checks of a package: no error, no warning.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >&2 || fail "lintian found errors or warnings"
echo "$deb"
