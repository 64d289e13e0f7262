#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Validates a desktop entry; prints the problems and fails when there are any.
# Hints are not problems. The validator of Debian 12 predates version 1.5 of
# the desktop entry format and calls its SingleMainWindow key unknown; lintian
# knows it.
#   scripts/check-desktop-entry.sh FILE
set -eu
problems=$(desktop-file-validate "$1" | grep -v -e ': hint: ' \
  -e 'error: file contains key "SingleMainWindow" in group "Desktop Entry", but keys extending the format should start with "X-"' || true)
[ -z "$problems" ] || { echo "$problems"; exit 1; }
