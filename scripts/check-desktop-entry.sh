#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Validates a desktop entry: whatever the validator says (an error, a warning
# or a hint) is printed and fails the check.
#   scripts/check-desktop-entry.sh FILE
set -eu
if ! problems=$(desktop-file-validate "$1" 2>&1) || [ -n "$problems" ]; then
  echo "$problems"
  exit 1
fi
