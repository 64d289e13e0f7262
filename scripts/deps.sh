#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Installs the Debian packages that are missing; does nothing when they are
# all present.
#   scripts/deps.sh run    what building and running the program need
#   scripts/deps.sh [test] that, and what the tests, the benchmarks, the
#                          fuzzers and the Debian package need
# An entry a|b names a package that newer releases split off or renamed: the
# first one apt knows is meant (the last when apt knows none).
set -eu

RUN="
cmake ninja-build g++ pkg-config
qt6-base-dev qt6-qpa-plugins libqt6opengl6-dev libxkbcommon-dev libgl-dev
qt6-charts-dev qt6-svg-dev qt6-svg-plugins|libqt6svg6 qt6-multimedia-dev libqt6sql6-sqlite
libsodium-dev libcurl4-openssl-dev libxcb1-dev
dpkg-dev perl
fonts-wine fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n
"

TEST="
sqlite3 libbenchmark-dev
xvfb xauth xdotool x11-utils libx11-dev openbox imagemagick poppler-utils
cups cups-client cups-ipp-utils printer-driver-cups-pdf
python3 locales-all dosfstools fusefat strace procps
clang clang-format libclang-rt-dev time
file desktop-file-utils appstream lintian build-essential debhelper
qt6-gtk-platformtheme qt6-wayland weston python3-pyatspi at-spi2-core dbus-daemon
orca speech-dispatcher
"

case "${1:-test}" in
  run) PACKAGES=$RUN ;;
  test) PACKAGES="$RUN $TEST" ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

known_alternative() {
  for package in $(echo "$1" | tr '|' ' '); do
    apt-cache policy "$package" 2>/dev/null | grep -q 'Candidate: [^(]' && break
  done
  echo "$package"
}

# A package counts as present when it is installed or an installed package
# provides it (newer Qt's development packages provide, for example,
# libqt6opengl6-dev).
present=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}, ${Provides}\n' \
  | sed -n 's/^ii *//p' | tr ',' '\n' | sed 's/([^)]*)//; s/^ *//; s/ *$//')
missing=""
for entry in $PACKAGES; do
  package=$(known_alternative "$entry")
  echo "$present" | grep -qx "$package" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
