#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Installs the Debian packages that are missing; does nothing when they are
# all present.
#   scripts/deps.sh run    what building and running the program need
#   scripts/deps.sh [test] that, and what the tests, the benchmarks, the
#                          fuzzers and the Debian package need
set -eu

RUN="
cmake ninja-build g++ pkg-config
qt6-base-dev qt6-qpa-plugins libqt6opengl6-dev libxkbcommon-dev libgl-dev
qt6-charts-dev qt6-svg-dev qt6-multimedia-dev libqt6sql6-sqlite
libsodium-dev libcurl4-openssl-dev libxcb1-dev
dpkg-dev perl
fonts-wine fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n
"

TEST="
sqlite3 libbenchmark-dev
xvfb xauth xdotool x11-utils libx11-dev openbox imagemagick poppler-utils
cups cups-client cups-ipp-utils printer-driver-cups-pdf
python3 locales-all dosfstools fusefat
clang clang-format libclang-rt-14-dev time
file desktop-file-utils appstream lintian build-essential debhelper
qt6-gtk-platformtheme qt6-wayland weston python3-pyatspi at-spi2-core dbus-daemon
orca speech-dispatcher
"

case "${1:-test}" in
  run) PACKAGES=$RUN ;;
  test) PACKAGES="$RUN $TEST" ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
