#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The file cipher of the companion tool beside "openssl enc -rc4" with the
# same key, on the same file in the same run: CPU time (user + system) and
# peak memory, the median of RUNS runs each, taken in turns. The outputs must
# be identical.
#
#   bench/cipher.sh build/app [size in MB, default 100] [runs, default 7]
set -eu

APP=$1
MB=${2:-100}
RUNS=${3:-7}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

PASSWORD='a benchmark password'
mkdir "$WORK/app"
cp "$APP/quillora-cipher" "$WORK/app/"
printf '[Installation]\nCipherPassword=%s\n' "$PASSWORD" >"$WORK/app/quillora.conf"
# The key rule: SHA-1 of the first (length) bytes of the UTF-16LE text, 16 bytes of it.
KEY=$(printf '%s' "$PASSWORD" | iconv -t UTF-16LE | head -c ${#PASSWORD} | sha1sum | cut -c1-32)

head -c "$((MB * 1024 * 1024))" /dev/urandom >"$WORK/plain"

measure() { # name command... ; appends "cpu_seconds peak_kb" to $WORK/name
  name=$1
  shift
  /usr/bin/time -f '%U %S %M' -o "$WORK/time" "$@"
  awk '{ printf "%.3f %d\n", $1 + $2, $3 }' "$WORK/time" >>"$WORK/$name"
}

for _ in $(seq "$RUNS"); do
  measure openssl openssl enc -provider legacy -provider default -rc4 -K "$KEY" -in "$WORK/plain" -out "$WORK/openssl.out"
  measure quillora "$WORK/app/quillora-cipher" encrypt "$WORK/plain" "$WORK/quillora.out"
done
cmp -s "$WORK/openssl.out" "$WORK/quillora.out" || { echo "FAIL: the outputs differ" >&2; exit 1; }

median() { sort -n -k"$2" "$WORK/$1" | awk -v k="$2" '{ v[NR] = $k } END { print v[int((NR + 1) / 2)] }'; }
o_cpu=$(median openssl 1); q_cpu=$(median quillora 1)
o_mem=$(median openssl 2); q_mem=$(median quillora 2)
printf '%-26s %10s %12s\n' "$MB MB, median of $RUNS" "CPU s" "peak KB"
printf '%-26s %10s %12s\n' "openssl enc -rc4" "$o_cpu" "$o_mem"
printf '%-26s %10s %12s\n' "quillora-cipher encrypt" "$q_cpu" "$q_mem"
awk -v q="$q_cpu" -v o="$o_cpu" 'BEGIN { printf "CPU ratio quillora/openssl: %.2f\n", q / o }'
