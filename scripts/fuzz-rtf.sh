#!/bin/sh
# Builds the RTF reader's libFuzzer target with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it on a working corpus seeded from the
# reader's test fixtures.
#   scripts/fuzz-rtf.sh [seconds] [extra libFuzzer options...]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-fuzz"
seconds=${1:-600}
[ $# -gt 0 ] && shift

mkdir -p "$out/corpus" "$out/crashes"
# shellcheck disable=SC2046
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/kit/rtf" $(pkg-config --cflags Qt6Gui) \
  "$root"/kit/rtf/*.cpp "$root/kit/rtf/fuzz/rtf_fuzzer.cpp" \
  $(pkg-config --libs Qt6Gui) -o "$out/rtf_fuzzer"

cd "$out"
export LSAN_OPTIONS="suppressions=$root/kit/rtf/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
exec ./rtf_fuzzer -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/kit/rtf/fuzz/rtf.dict" -artifact_prefix="$out/crashes/" "$@" \
  corpus "$root/kit/rtf/fuzz/seeds" "$root/tests/rtf/fixtures"
