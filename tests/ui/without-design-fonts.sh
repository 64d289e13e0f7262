#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Runs a command on this machine as a user who removed fonts-wine sees it:
# the fonts' folder is empty, in a mount namespace of the command's own.
# Needs root; exits with 77 (skipped) otherwise.
#   without-design-fonts.sh COMMAND [ARGUMENTS...]
[ "$(id -u)" = 0 ] || { echo "SKIP: hiding the design fonts needs root"; exit 77; }
exec unshare --mount --propagation private \
  sh -c 'mount -t tmpfs none /usr/share/wine/fonts && exec "$@"' sh "$@"
