#!/usr/bin/env bash
# Seeds of the day report readers: the report of the demo race day, written by the staged program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seeds=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/Temp"
cp "$here/../../forms/KijyunTime.csv" "$here/../../forms/BabaSisu.csv" "$work/bin/"
stage="$here/../../build/stage/bin/pertn"
if [ -x "$stage" ]; then
  report=$("$stage" report "$here/../../samples/Race/DEN20261219.lzh" --install "$work" | tail -n 1)
  cp "$report" "$seeds/"
fi
echo "$seeds"
