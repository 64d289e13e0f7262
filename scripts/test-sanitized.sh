#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Builds everything with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs the whole test
# suite there; the end-to-end tests drive the sanitized program. Any report
# fails its test. Leaks inside third-party libraries are suppressed by
# tests/sanitizer/lsan.supp.
#   scripts/test-sanitized.sh [ctest options...]
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
sh scripts/deps.sh test
# Qt is built without frame pointers: only the slow unwinder sees through
# its frames to the third-party code that the suppressions name.
# The update installer's tests preload a rename fault into the sanitized
# installer, ahead of the sanitizer's runtime; it wraps rename() alone.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0:verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
[ -f build-sanitize/build.ninja ] ||
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLORA_SANITIZE=ON -DQUILLORA_BENCH=OFF
cmake --build build-sanitize
cd build-sanitize
ctest --output-on-failure --timeout 900 "$@"
