#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Installs what is missing, checks the layout of the C++ files, builds the
# program with its tests, and runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh test
sh scripts/check-format.sh
sh scripts/build.sh -DBUILD_TESTING=ON
cd build
ctest --output-on-failure --timeout 900 "$@"
