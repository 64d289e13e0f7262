#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Fails, naming the files, when a C++ file of the tree differs from the
# layout .clang-format describes. Mend with: clang-format -i <file>
set -eu
cd "$(dirname "$0")/.."
differing=$(find base bench calc kit lang shell tests tools ui -name '*.cpp' -o -name '*.h' | sort | while read -r file; do
  clang-format --style=file "$file" | cmp -s - "$file" || echo "$file"
done)
if [ -n "$differing" ]; then
  echo "These files differ from .clang-format (mend with clang-format -i):" >&2
  echo "$differing" >&2
  exit 1
fi
