#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Configures (once) and builds into build/; the ready installation folder is
# build/app. Arguments are CMake options for the configuration, for example
# -DBUILD_TESTING=OFF or -DQUILLORA_BENCH=ON.
set -eu
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ] || [ $# -gt 0 ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
fi
cmake --build build
