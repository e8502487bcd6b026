#!/usr/bin/env bash
# The demo day's outputs of a build, kept to check that a change leaves them as they are.
#   output-reference.sh save BUILD DIR     writes them into DIR
#   output-reference.sh compare BUILD DIR  writes them again and compares them with DIR's: the
#                                          report, mobile page, picks list and track index list
#                                          byte for byte, the day's PDF by its text
#                                          (pdftotext -raw) and its pages' pixels at 80 dpi, the
#                                          render-form page's pixels at 200 and 600 dpi (a race's
#                                          fields as the print fills them, in
#                                          tests/benchmarks/race-form-page.args)
# They are made against a private print server (cups-test-daemon.sh), whose default queue
# render-form measures its page against; the day's PDF is written with --pdf.
set -euo pipefail

usage() { echo "usage: $0 save|compare BUILD DIR" >&2; exit 2; }
[ $# -eq 3 ] || usage
action=$1
build=$(cd "$2" && pwd)
dir=$3
root=$(cd "$(dirname "$0")/.." && pwd)
pertn=$build/stage/bin/pertn

# One install folder of the day's tables and form, written afresh.
outputs() {
  local out=$1 install=$1/install
  rm -rf "$out"
  mkdir -p "$install/bin" "$install/Temp"
  cp "$root/forms/KijyunTime.csv" "$root/forms/BabaSisu.csv" "$build/stage/bin/pertn.mfm" "$install/bin/"
  "$pertn" report "$root/samples/Race/DEN20261219.lzh" --install "$install" >/dev/null
  local report
  report=$(ls "$install/Temp"/*.txt 2>/dev/null | head -1 || true)
  [ -n "$report" ] || report=$(ls -t "$install/Temp"/* | head -1)
  "$pertn" publish "$report" --install "$install" >/dev/null
  "$pertn" babasisu "$root/samples/Seiseki/SEI20261219.lzh" --install "$install" >"$out/babasisu.txt"
  mkdir -p "$out/files"
  cp "$install/Temp"/* "$out/files/"
  "$pertn" print "$root/samples/Race/DEN20261219.lzh" \
    --install "$install" --pdf "$out/day.pdf" >/dev/null
  pdftotext -raw "$out/day.pdf" "$out/day.txt"
  mkdir -p "$out/pages"
  pdftoppm -r 80 -png "$out/day.pdf" "$out/pages/page"
  for dpi in 200 600; do
    xargs -0 -a "$root/tests/benchmarks/race-form-page.args" "$pertn" render-form "$build/stage/bin/pertn.mfm" \
      --dpi "$dpi" --png "$out/form-$dpi.png" >/dev/null
  done
  rm -rf "$install" "$out/day.pdf"
}

# The RGB pixels of a PNG, streamed: ImageMagick's pixel cache refuses a 600 dpi page.
pixels() { stream -map rgb -storage-type char "$1" - | sha256sum; }

# 0 when two PNGs have the same size and pixels.
same_pixels() {
  [ "$(identify -format %wx%h "$1")" = "$(identify -format %wx%h "$2")" ] && [ "$(pixels "$1")" = "$(pixels "$2")" ]
}

cups=$(mktemp -d)
# The daemon's drivers and filters run as another user, who must reach its folder.
chmod 0755 "$cups"
fresh=$(mktemp -d)
trap '"$root/scripts/cups-test-daemon.sh" stop "$cups/daemon" >/dev/null 2>&1 || true; rm -rf "$cups" "$fresh"' EXIT
cups_env=$("$root/scripts/cups-test-daemon.sh" start "$cups/daemon")
eval "$cups_env"
export CUPS_SERVER

case $action in
save) outputs "$dir" ;;
compare)
  outputs "$fresh/out"
  status=0
  for file in "$dir"/files/* "$dir/babasisu.txt" "$dir/day.txt"; do
    other=$fresh/out/${file#"$dir"/}
    cmp -s "$file" "$other" || { echo "differs: ${file#"$dir"/}"; status=1; }
  done
  [ "$(ls "$dir/files" | wc -l)" = "$(ls "$fresh/out/files" | wc -l)" ] || { echo "differs: the files written"; status=1; }
  [ "$(ls "$dir/pages" | wc -l)" = "$(ls "$fresh/out/pages" | wc -l)" ] || { echo "differs: the page count"; status=1; }
  for file in "$dir"/pages/*.png "$dir"/form-*.png; do
    other=$fresh/out/${file#"$dir"/}
    same_pixels "$file" "$other" || { echo "differs: pixels of ${file#"$dir"/}"; status=1; }
  done
  [ $status = 0 ] && echo "the outputs are the same"
  exit $status
  ;;
*) usage ;;
esac
