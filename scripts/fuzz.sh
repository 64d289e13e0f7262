#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for SECONDS
# (default 600), one after the other:
#   rtf           the RTF reader and the text layout       (kit/rtf/fuzz)
#   controlfile   the update control-file reader           (kit/webupdate/fuzz)
#   keydocument   the root document and key list reader    (kit/webupdate/fuzz)
#   signaturelines the reader of a signature file (.sig)   (kit/webupdate/fuzz)
#   journal       the update journal reader                (kit/webupdate/fuzz)
#   trustrecord   the update trust record reader           (kit/webupdate/fuzz)
#   stored_table  the stored translation tables            (tests/lang/fuzz)
#   comma_text    the comma form of list cells             (tests/lang/fuzz)
#   table_source  the tables' source form, as the build reads it
#   profile       the profile reader behind collatz.ini and quillora.conf
#                                                          (tests/shell/fuzz)
# Each fuzzer keeps its own corpus in build-fuzz/fuzz/NAME/corpus (seeded
# from the repository) and writes an input that crashes, leaks or takes more
# than a second to build-fuzz/fuzz/NAME/findings/. Its log is
# build-fuzz/fuzz/NAME/log. Exits non-zero when any fuzzer found something.
#   scripts/fuzz.sh [seconds] [name...]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${1:-600}
[ $# -gt 0 ] && shift
names=${*:-rtf controlfile keydocument signaturelines journal trustrecord stored_table comma_text table_source profile}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLORA_FUZZ=ON -DQUILLORA_BENCH=OFF >/dev/null
targets=""
for name in $names; do targets="$targets fuzz_$name"; done
# shellcheck disable=SC2086
cmake --build "$build" --target $targets quillora-langtable

# Seeds that the repository holds only in another form: the generated
# tables, and the cells of every list.
seeds="$build/fuzz/seeds"
mkdir -p "$seeds/stored_table" "$seeds/comma_text"
for source in "$root"/resources/lang/*.txt; do
  window=$(basename "$source" .txt)
  "$build/lang/quillora-langtable" "$source" "$seeds/stored_table/$window.sil" "$seeds/stored_table/$window.ext"
  awk -v dir="$seeds/comma_text" -v window="$window" '
    /^st/ { section = $0; next }
    section == "stMultiLines_Unicode" && /\|/ {
      n = split($0, cells, "|")
      for (i = 2; i < n; i++) printf "%s", cells[i] > (dir "/" window "-" NR "-" i)
    }' "$source"
done

# name: executable, seed folders, dictionary
executable() {
  case $1 in
    rtf) echo "$build/kit/rtf/fuzz_rtf" ;;
    controlfile | keydocument | signaturelines | journal | trustrecord) echo "$build/kit/webupdate/fuzz_$1" ;;
    profile) echo "$build/tests/shell/fuzz_profile" ;;
    *) echo "$build/tests/lang/fuzz_$1" ;;
  esac
}
seed_folders() {
  case $1 in
    rtf) echo "$root/kit/rtf/fuzz/seeds $root/tests/rtf/fixtures $root/resources/docs" ;;
    controlfile) echo "$root/kit/webupdate/fuzz/seeds" ;;
    keydocument | signaturelines | journal | trustrecord) echo "$root/kit/webupdate/fuzz/$1-seeds" ;;
    table_source) echo "$root/resources/lang" ;;
    profile) echo "$root/tests/shell/fuzz/seeds" ;;
    *) echo "$seeds/$1" ;;
  esac
}
dictionary() {
  case $1 in
    rtf) echo "$root/kit/rtf/fuzz/rtf.dict" ;;
    controlfile | keydocument) echo "$root/kit/webupdate/fuzz/controlfile.dict" ;;
    signaturelines | journal | trustrecord) echo "$root/kit/webupdate/fuzz/$1.dict" ;;
    table_source) echo "$root/tests/lang/fuzz/table_source.dict" ;;
    profile) echo "$root/tests/shell/fuzz/profile.dict" ;;
  esac
}

# One second is generous for any input, but a machine busy with other work
# can stretch one past it: a timeout counts only when its input, run alone,
# takes more than a second of processor time beyond the fuzzer's own start.
# One that does not is kept as findings/unconfirmed-* and the fuzzer goes on
# for the rest of its time.
cpu_seconds() {
  /usr/bin/time -f '%U %S' "$1" -timeout=30 "$2" 2>&1 >/dev/null | tail -n 1 | awk '{ print $1 + $2 }'
}
slow() {
  : >"$build/fuzz/empty-input"
  awk -v unit="$(cpu_seconds "$1" "$2")" -v start="$(cpu_seconds "$1" "$build/fuzz/empty-input")" \
    'BEGIN { exit !(unit - start > 1) }'
}

fuzz() {
  local name out exe dict deadline status timeout
  name=$1
  out="$build/fuzz/$name"
  exe=$(executable "$name")
  dict=$(dictionary "$name")
  mkdir -p "$out/corpus" "$out/findings"
  : >"$out/log"
  deadline=$(($(date +%s) + seconds))
  while [ "$(date +%s)" -lt "$deadline" ]; do
    # shellcheck disable=SC2046
    "$exe" -max_total_time=$((deadline - $(date +%s))) -timeout=1 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$out/findings/" ${dict:+-dict="$dict"} \
      "$out/corpus" $(seed_folders "$name") >>"$out/log" 2>&1 && return 0
    status=$?
    timeout=$(ls -t "$out/findings"/timeout-* 2>/dev/null | head -n 1)
    if [ "$status" != 70 ] || [ -z "$timeout" ] || slow "$exe" "$timeout"; then
      return "$status"
    fi
    mv "$timeout" "$out/findings/unconfirmed-$(basename "$timeout")"
    echo "== $(basename "$timeout") took under a second when run alone; fuzzing goes on" >>"$out/log"
  done
}

export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
failed=""
for name in $names; do
  status=0
  fuzz "$name" || status=$?
  log="$build/fuzz/$name/log"
  runs=$(awk '/^stat::number_of_executed_units/ { n += $2 } END { print n + 0 }' "$log")
  echo "== $name: exit $status, $runs runs, corpus $(ls "$build/fuzz/$name/corpus" | wc -l) inputs," \
    "$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1)"
  [ "$status" = 0 ] || { failed="$failed $name"; tail -n 40 "$log"; }
done
[ -z "$failed" ] || { echo "Findings:$failed (inputs in $build/fuzz/NAME/findings)" >&2; exit 1; }
