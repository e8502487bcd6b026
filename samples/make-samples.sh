#!/bin/sh
# Regenerates the demo race day: the description demo-day.json (seeded, from the shipped
# standard times), its four data files, and the two archives the program opens:
# Race/DEN20261219.lzh (race card and horse master) and Seiseki/SEI20261219.lzh (results and
# payouts). Every run writes the same bytes.
#
#     samples/make-samples.sh [PERTN_DATAGEN]
#
# PERTN_DATAGEN defaults to build/tools/datagen/pertn-datagen of this tree.
set -eu
samples=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$samples")
datagen=${1:-$root/build/tools/datagen/pertn-datagen}

python3 "$root/tools/demoday/make_demoday.py" "$samples/demo-day.json"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$datagen" "$samples/demo-day.json" "$work"
# The archives store the files' times: fix them, so the archive bytes do not change.
touch -d '2026-12-18 18:00:00 UTC' "$work"/*.DAT
mkdir -p "$samples/Race" "$samples/Seiseki"
(
    cd "$work"
    TZ=UTC jlha a2o5y DEN20261219.lzh JRACDEN1.DAT JRACUMAJ.DAT >/dev/null
    TZ=UTC jlha a2o5y SEI20261219.lzh JRACSEI1.DAT JRACSEIH.DAT >/dev/null
)
cp "$work/DEN20261219.lzh" "$samples/Race/DEN20261219.lzh"
cp "$work/SEI20261219.lzh" "$samples/Seiseki/SEI20261219.lzh"
