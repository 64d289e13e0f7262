#!/bin/sh
# Installs what is missing, builds the program with its tests, and runs the
# whole test suite.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh test
sh scripts/build.sh -DBUILD_TESTING=ON
cd build
ctest --output-on-failure --timeout 900 "$@"
