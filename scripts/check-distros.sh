#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# From a Debian 12 (bookworm) machine, as root: builds and checks this source
# on newer Debian releases as their maintainers would, each in chroots made
# with debootstrap from the machine's own mirror. For each release:
#   - a build chroot: apt-get build-dep, scripts/deps.sh test, the format
#     check, scripts/package.sh (dpkg-buildpackage, the package's checks and
#     that release's lintian), then the program built with its tests and
#     every suite run but e2e_package (the package is built just before);
#     on sid, the newest Qt, deprecated declarations are errors;
#   - the installed-package test in a fresh minbase chroot, with only the
#     package and the test's Depends installed (no Recommends).
# Then the package built here on bookworm passes the same test on the first
# release. Prints each step's time; ends at the first failure.
#   scripts/check-distros.sh [--reuse] [work-folder [release...]]
#   (default: /var/tmp/quillora-distros, trixie sid; the folder is emptied
#   unless --reuse keeps the chroots made by an earlier run for the next)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib/chroot.sh"
reuse=""
[ "${1:-}" = --reuse ] && reuse=1 && shift
work=${1:-/var/tmp/quillora-distros}
[ $# -gt 0 ] && shift
releases=${*:-trixie sid}
[ "$(id -u)" = 0 ] || { echo "$0 needs root (debootstrap, chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null
# Other work on the machine goes first.
renice -n 10 -p $$ >/dev/null

entered=""
trap 'for dir in $entered; do leave_chroot "$dir"; done' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
started=$(date +%s)
step() { echo "[$(($(date +%s) - started))s] $*"; }

# The release's packages built in a build chroot, left in $work/<release>/.
build_release() {
  dir=$work/$1-build
  step "$1: build chroot"
  [ -n "$reuse" ] && [ -x "$dir/usr/sbin/policy-rc.d" ] || make_chroot buildd "$1" "$dir" || fail "$1: debootstrap"
  configure_chroot "$1" "$dir"
  rm -rf "$dir/build"
  sh "$root/scripts/copy-source.sh" "$dir/build/src"
  enter_chroot "$dir" && entered="$entered $dir"
  step "$1: build-dep and the test packages"
  in_chroot "$dir" 'cd /build/src && apt-get update -qq && apt-get build-dep -y -qq ./ >/dev/null
    sh scripts/deps.sh test >/dev/null' || fail "$1: dependencies"
  step "$1: format check, package and lintian"
  in_chroot "$dir" 'cd /build/src && sh scripts/check-format.sh && sh scripts/package.sh /build/out' \
    || fail "$1: package"
  mkdir -p "$work/$1" && cp "$dir"/build/out/*.deb "$work/$1/"
  step "$1: tests"
  warnings=""
  [ "$1" = sid ] && warnings="-Werror=deprecated-declarations"
  in_chroot "$dir" "cd /build/src && cmake -S . -B /build/tests -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_TESTING=ON -DCMAKE_CXX_FLAGS='$warnings' >/dev/null && cmake --build /build/tests -j2 >/dev/null
    ctest --test-dir /build/tests --output-on-failure --timeout 900 -E '^e2e_package\$'" \
    || fail "$1: tests"
  leave_chroot "$dir"
  [ -n "$reuse" ] || rm -rf "$dir"
}

# What debian/tests/control's test Depends names besides the package itself.
test_depends() {
  awk '/^Depends:/ { on = 1; sub(/^Depends:/, "") } /^[A-Z][A-Za-z-]*:/ && !/^Depends:/ { on = 0 } on' \
    "$root/debian/tests/control" | tr ',' '\n' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//' | grep -v '^@\?$'
}

# installed_test <release> <package>: a fresh minbase chroot, the package and
# the test's Depends alone, then tests/e2e/installed_package.sh.
installed_test() {
  dir=$work/$1-installed
  step "$1: installed test of $(basename "$2")"
  make_chroot minbase "$1" "$dir" || fail "$1: debootstrap minbase"
  configure_chroot "$1" "$dir"
  sh "$root/scripts/copy-source.sh" "$dir/root/src"
  cp "$2" "$dir/root/"
  enter_chroot "$dir" && entered="$entered $dir"
  in_chroot "$dir" "apt-get update -qq && apt-get install -y -qq --no-install-recommends \
      /root/$(basename "$2") $(test_depends | tr '\n' ' ') >/dev/null
    sh /root/src/tests/e2e/installed_package.sh /root/src" || fail "$1: installed test"
  leave_chroot "$dir" && rm -rf "$dir"
}

[ -n "$reuse" ] || rm -rf "$work"
mkdir -p "$work"
for release in $releases; do
  build_release "$release"
  installed_test "$release" "$(ls "$work/$release"/quillora_*.deb)"
done
step "bookworm: package"
sh "$root/scripts/package.sh" "$work/bookworm" >/dev/null || fail "bookworm: package"
# shellcheck disable=SC2086 # one word per release
set -- $releases
installed_test "$1" "$(ls "$work/bookworm"/quillora_*.deb)"
step "all passed"
