#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Validates a desktop entry; prints the problems and fails when there are any.
# Hints are not problems.
#   scripts/check-desktop-entry.sh FILE
set -eu
problems=$(desktop-file-validate "$1" | grep -v ': hint: ' || true)
[ -z "$problems" ] || { echo "$problems"; exit 1; }
