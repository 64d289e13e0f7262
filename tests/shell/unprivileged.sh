#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Runs a test as the unprivileged user nobody when started as root, who
# writes into any folder whatever its permissions; as anyone else, runs it
# as it is. The test gets a home, a runtime folder and a TMPDIR of its own.
#   unprivileged.sh TEST [ARGUMENTS...]
set -eu
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
chown -R nobody:nogroup "$home"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env HOME="$home" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home" "$@"
