#!/bin/sh
# Fuzzes the update control-file reader with libFuzzer for SECONDS (default
# 600) in its own clang build (build-fuzz/). The corpus grows in
# build-fuzz/corpus; a crash leaves its input in build-fuzz/.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-600}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUILLORA_FUZZ=ON -DQUILLORA_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2 --target fuzz_controlfile
mkdir -p build-fuzz/corpus
cd build-fuzz
./kit/webupdate/fuzz_controlfile -max_total_time="$seconds" -max_len=70000 -print_final_stats=1 \
  corpus ../kit/webupdate/fuzz/seeds
