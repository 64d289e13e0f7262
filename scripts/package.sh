#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Builds the Debian packages quillora and quillora-dbgsym from debian/ with
# dpkg-buildpackage, as a Debian maintainer would, in a copy of this source
# tree (its tracked and new files, changes included; no build folder), and
# checks them: the files the package holds and does not hold, its
# dependencies, its desktop entry and AppStream description, and lintian.
# Prints the path of the quillora package; both land in the output folder.
#   scripts/package.sh [output-folder]    (default: build-package/)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-package}
mkdir -p "$out"
out=$(cd "$out" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
source_name=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Source)
upstream=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version | sed 's/-[^-]*$//')
copy="$out/source/$source_name-$upstream"
rm -rf "$out/source" "$out"/*.deb
sh "$root/scripts/copy-source.sh" "$copy"
(cd "$copy" && dpkg-buildpackage -us -uc -b -jauto >&2) || fail "dpkg-buildpackage"
mv "$out/source"/*.deb "$out/"
rm -rf "$out/source"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb=$(ls "$out/${source_name}_"*"_$arch.deb")
dbgsym=$(ls "$out/${source_name}-dbgsym_"*"_$arch.deb") || fail "no -dbgsym package"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/quillora ./usr/bin/quillora-cipher ./usr/share/quillora/collatz.db \
  ./usr/share/applications/example.quillora.Quillora.desktop \
  ./usr/share/metainfo/example.quillora.Quillora.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/quillora.svg \
  ./usr/share/icons/hicolor/48x48/apps/quillora.png ./usr/share/doc/quillora/copyright \
  ./usr/share/doc/quillora/changelog.Debian.gz ./usr/share/doc/quillora/examples/quillora.conf \
  ./usr/share/man/man1/quillora.1.gz ./usr/share/man/man1/quillora-cipher.1.gz; do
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
lintian --fail-on error,warning --tag-display-limit 0 "$deb" "$dbgsym" >&2 || fail "lintian found errors or warnings"
echo "$deb"
