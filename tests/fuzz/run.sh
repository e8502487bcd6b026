#!/usr/bin/env bash
# Builds every fuzz target of this folder with clang into build-fuzz/ and runs each in turn.
# Usage: tests/fuzz/run.sh [SECONDS]   (each target runs SECONDS, 60 unless given)
# A target NAME may have NAME.seeds.sh: called with a folder to write starting inputs into,
# it prints the folders to read them from. Findings are left as build-fuzz/fuzz-NAME-crash-*.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
build="$top/build-fuzz"

cmake -S "$top" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPERTN_FUZZ=ON >/dev/null
cmake --build "$build" --target pertn_fuzzers -j"$(nproc)"

# Leaks of the libraries below Qt that keep caches for the process are not ours.
export LSAN_OPTIONS=suppressions=$top/tests/fuzz/lsan.supp

status=0
for exe in "$build"/tests/fuzz/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  name=${exe##*/fuzz_}
  corpus="$build/fuzz-corpus/$name"
  seeds="$build/fuzz-seeds/$name"
  mkdir -p "$corpus" "$seeds"
  folders=("$corpus")
  if [ -x "$top/tests/fuzz/$name.seeds.sh" ]; then
    while IFS= read -r folder; do
      [ -n "$folder" ] && folders+=("$folder")
    done < <("$top/tests/fuzz/$name.seeds.sh" "$seeds")
  fi
  log="$build/fuzz-$name.log"
  if QT_QPA_PLATFORM=offscreen "$exe" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
       -artifact_prefix="$build/fuzz-$name-" "${folders[@]}" >"$log" 2>&1; then
    runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -n 1 | awk '{print $2}')
    echo "$name: ${runs:-?} executions in ${seconds} s, no finding"
  else
    echo "$name: finding, see $log" >&2
    status=1
  fi
done
exit $status
