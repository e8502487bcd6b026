#!/bin/sh
# Regenerates the demo race day: the description demo-day.json (seeded, from the shipped
# standard times), its four data files, and the two archives the program opens:
# Race/DEN20261219.lzh (race card and horse master) and Seiseki/SEI20261219.lzh (results and
# payouts). Every run writes the same bytes.
#
#     samples/make-samples.sh [--check] [PERTN_DATAGEN]
#
# --check writes nothing and exits 1 when the shipped files differ from what would be written.
# PERTN_DATAGEN defaults to build/tools/datagen/pertn-datagen of this tree.
set -eu
samples=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$samples")
check=no
if [ "${1:-}" = --check ]; then
    check=yes
    shift
fi
datagen=${1:-$root/build/tools/datagen/pertn-datagen}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/Race" "$work/Seiseki"
python3 "$root/tools/demoday/make_demoday.py" "$work/demo-day.json"
"$datagen" "$work/demo-day.json" "$work/data"
# The archives store the files' times: fix them, so the archive bytes do not change.
touch -d '2026-12-18 18:00:00 UTC' "$work"/data/*.DAT
(
    cd "$work/data"
    TZ=UTC jlha a2o5y "$work/Race/DEN20261219.lzh" JRACDEN1.DAT JRACUMAJ.DAT >/dev/null
    TZ=UTC jlha a2o5y "$work/Seiseki/SEI20261219.lzh" JRACSEI1.DAT JRACSEIH.DAT >/dev/null
)

outputs="demo-day.json Race/DEN20261219.lzh Seiseki/SEI20261219.lzh"
if [ $check = yes ]; then
    status=0
    for file in $outputs; do
        cmp -s "$work/$file" "$samples/$file" || { echo "samples/$file differs from its generator" >&2; status=1; }
    done
    exit $status
fi
mkdir -p "$samples/Race" "$samples/Seiseki"
for file in $outputs; do
    cp "$work/$file" "$samples/$file"
done
