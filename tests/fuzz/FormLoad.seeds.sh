#!/usr/bin/env bash
# Seeds of the form loader's fuzz target: the seed form compiled by mfmc into $1.
set -euo pipefail
out=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/build-fuzz/tools/mfmc/mfmc" "$top/tests/fuzz/FormLoad.seed.txt" "$out/seed.mfm"
echo "$out"
