#!/bin/sh
# Writes the demo season into a staged installation: the race card and results archives of
# the 26 race days tools/demoday/make_season.py describes, in STAGE/Race and STAGE/Seiseki, and
# each day's track indexes registered in STAGE/bin/BabaSisu.csv by the program itself, as a
# user registers them after each day, and a handicapper's marks in STAGE/bin/Sirusi.csv unless
# the stage has marks of its own. Generated at build time, never stored.
#
#     samples/make-season.sh STAGE PERTN_DATAGEN PERTN [WEEKENDS]
#
# WEEKENDS (13) makes a longer season, as the benchmark of pertn season does.
set -eu
samples=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$samples")
stage=$1
datagen=$2
pertn=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/tools/demoday/make_season.py" "$work/json" ${4:-}
mkdir -p "$stage/Race" "$stage/Seiseki"
for description in "$work"/json/*.json; do
    date=$(basename "$description" .json)
    data="$work/data/$date"
    mkdir -p "$data"
    "$datagen" "$description" "$data"
    # The archives store the files' times: the evening before the day, as downloads are.
    touch -d "$(date -u -d "$date -1 day" +%Y-%m-%d) 18:00:00 UTC" "$data"/*.DAT
    (
        cd "$data"
        rm -f "$stage/Race/DEN$date.lzh" "$stage/Seiseki/SEI$date.lzh"
        TZ=UTC jlha a2o5y "$stage/Race/DEN$date.lzh" JRACDEN1.DAT JRACUMAJ.DAT >/dev/null
        TZ=UTC jlha a2o5y "$stage/Seiseki/SEI$date.lzh" JRACSEI1.DAT JRACSEIH.DAT >/dev/null
    )
done
[ -e "$stage/bin/Sirusi.csv" ] || cp "$work/json/Sirusi.csv" "$stage/bin/Sirusi.csv"
for description in "$work"/json/*.json; do
    date=$(basename "$description" .json)
    "$pertn" babasisu "$stage/Seiseki/SEI$date.lzh" --install "$stage" --register --overwrite >/dev/null
done
