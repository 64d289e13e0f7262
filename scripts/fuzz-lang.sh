#!/bin/sh
# Fuzzes the translation-table reader and the comma-form reader with
# libFuzzer, seeded with the program's own tables.
#   scripts/fuzz-lang.sh [seconds per fuzzer, default 300]
set -eu

seconds=${1:-300}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLORA_FUZZ=ON -DQUILLORA_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target fuzz_stored_table fuzz_comma_text quillora-langtable

# Seeds: the generated tables and their extended entries, and every list cell.
seeds="$build/fuzz-seeds"
mkdir -p "$seeds/table" "$seeds/comma"
for source in "$root"/resources/lang/*.txt; do
  window=$(basename "$source" .txt)
  "$build/lang/quillora-langtable" "$source" "$seeds/table/$window.sil" "$seeds/table/$window.ext"
  awk -v dir="$seeds/comma" -v window="$window" '
    /^st/ { section = $0; next }
    section == "stMultiLines_Unicode" && /\|/ {
      n = split($0, cells, "|")
      for (i = 2; i < n; i++) printf "%s", cells[i] > (dir "/" window "-" NR "-" i)
    }' "$source"
done

run() {
  corpus="$build/fuzz-corpus/$1"
  mkdir -p "$corpus" "$build/fuzz-artifacts"
  "$build/tests/lang/fuzz_$1" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/$1-" \
    "$corpus" "$2" 2>&1 | tail -n 12
}
run stored_table "$seeds/table"
run comma_text "$seeds/comma"
