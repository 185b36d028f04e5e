#!/usr/bin/env bash
# Builds the ReadGame fuzzer with clang and runs it on one core.
#   run.sh BUILD_DIR [SECONDS]
# The seed corpus is copied, so that what the run adds stays in BUILD_DIR.
# A header may declare a table up to the game model's cell limit (2 GiB of
# cell pointers), hence the memory limit.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
seconds="${2:-60}"

cmake -S "$here/project" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 1 >/dev/null

corpus="$build/corpus"
mkdir -p "$corpus"
cp "$here"/corpus/* "$here"/../data/files/* "$corpus"/
cd "$build"
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=64}"
exec ./readgame_fuzz -seed=1 -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -malloc_limit_mb=3072 \
  -max_len=4096 -dict="$here/readgame.dict" -print_final_stats=1 "$corpus"
