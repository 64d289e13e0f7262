# shellcheck shell=sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Debian chroots made with debootstrap from the machine's own mirror, entered
# with the kernel's file systems mounted and left with nothing running in
# them. Sourced by scripts/check-distros.sh; needs root.

# The URI of the machine's apt sources for its own release's suite with the
# given ending ("" or "-security"), from deb822 .sources files or the
# one-line sources.list.
apt_source_uri() {
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")$1"
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && cat "$file" && echo
  done | awk -v suite="$suite" '
    /^URIs:/ { uri = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) found = 1 }
    /^[[:space:]]*$/ { if (found && uri != "") { print uri; exit } uri = ""; found = 0 }'
  [ ! -f /etc/apt/sources.list ] || sed 's/\[[^]]*\]//' /etc/apt/sources.list \
    | awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2; exit }'
}

# debootstrap <variant> <release> <folder> [packages]: a chroot of the
# release from the machine's mirror.
make_chroot() {
  rm -rf "$3"
  debootstrap --variant="$1" ${4:+--include="$4"} "$2" "$3" "$(apt_source_uri "" | head -n 1)" >"$3.log" 2>&1 \
    || { tail -n 20 "$3.log" >&2; return 1; }
  rm -f "$3.log"
}

# configure_chroot <release> <folder>: apt as the machine has it (its mirror,
# the updates and security suites for a stable release, and whether an
# expired Release file of a mirror's snapshot is accepted), no service
# started by a package's installation, and the machine's name servers.
configure_chroot() {
  mirror=$(apt_source_uri "" | head -n 1)
  security=$(apt_source_uri -security | head -n 1)
  echo "deb $mirror $1 main" >"$2/etc/apt/sources.list"
  if [ "$1" != sid ] && [ -n "$security" ]; then
    echo "deb $mirror $1-updates main" >>"$2/etc/apt/sources.list"
    echo "deb $security $1-security main" >>"$2/etc/apt/sources.list"
  fi
  apt-config dump Acquire::Check-Valid-Until >"$2/etc/apt/apt.conf.d/50valid-until"
  printf '#!/bin/sh\nexit 101\n' >"$2/usr/sbin/policy-rc.d"
  chmod 755 "$2/usr/sbin/policy-rc.d"
  cp /etc/resolv.conf "$2/etc/resolv.conf"
}

enter_chroot() {
  mount -t proc proc "$1/proc"
  for fs in sys dev; do
    mount --rbind "/$fs" "$1/$fs" && mount --make-rslave "$1/$fs"
  done
  mount -t tmpfs tmpfs "$1/tmp"
}

# Ends what a test left running in the chroot (each by its process id),
# then unmounts what enter_chroot mounted.
leave_chroot() {
  root=$(cd "$1" && pwd -P)
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill -9 "${proc#/proc/}" 2>/dev/null
  done
  for fs in tmp dev sys proc; do
    mountpoint -q "$1/$fs" && umount -R "$1/$fs"
  done
  return 0
}

# in_chroot <folder> <command>: the command in a clean root environment.
in_chroot() {
  chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive DEB_BUILD_OPTIONS=parallel=2 sh -euc "$2"
}
