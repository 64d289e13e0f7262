#!/bin/sh
# Installs what is missing, builds, and starts Quillora from its installation folder.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
exec build/app/quillora
