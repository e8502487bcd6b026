#!/usr/bin/env bash
# Seeds of the form drawing fuzz target: the sample forms of forms/ and the loader's seed, compiled by mfmc into $1.
set -euo pipefail
out=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/build-fuzz/tools/mfmc/mfmc" "$top/tests/fuzz/FormLoad.seed.txt" "$out/seed.mfm"
for source in "$top"/forms/*.mfms; do
  [ -f "$source" ] || continue
  name=${source##*/}
  "$top/build-fuzz/tools/mfmc/mfmc" "$source" "$out/${name%.mfms}.mfm" || true
done
echo "$out"
