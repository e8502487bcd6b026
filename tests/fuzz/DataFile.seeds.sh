#!/usr/bin/env bash
# Seeds of the data file readers: DataFile.seeds.json through the generator. Called as
# NAME.seeds.sh FOLDER (a link to this script), it writes NAME's file into FOLDER and prints it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seeds=$1
build=$(cd "$seeds/../.." && pwd)
case $(basename "$0" .seeds.sh) in
  RaceCardFile) file=JRACDEN1.DAT ;;
  HorseFile) file=JRACUMAJ.DAT ;;
  SeisekiFile) file=JRACSEI1.DAT ;;
  HaraiFile) file=JRACSEIH.DAT ;;
  *) exit 0 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/datagen/pertn-datagen" "$here/DataFile.seeds.json" "$work"
cp "$work/$file" "$seeds/$file"
echo "$seeds"
