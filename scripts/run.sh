#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Installs what building and running need, builds the program (a build that
# already has the tests keeps them), and starts it from its installation folder.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh run
if [ -f build/build.ninja ]; then
  sh scripts/build.sh
else
  sh scripts/build.sh -DBUILD_TESTING=OFF
fi
exec build/app/quillora
