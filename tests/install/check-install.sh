#!/bin/sh
# Installs the build into a new prefix and runs the installed program from there: its version,
# the day report of the installed demo race card, and a form page drawn through the engine, which
# loads pertn_render and MLREPORT from the program's folder. Every installed library finds what
# it links in that folder, and none is bound to the build tree.
set -eu
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "$*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for file in pertn libpertn_windows.so libpertn_print.so libpertn_render.so libMLREPORT.so libRMirelAccess.so \
  libpertn_devicecontexts.so KijyunTime.csv BabaSisu.csv pertn.mfm sample.mfm graphs.mfm sample.bmp ぺるたん.html; do
  [ -f "$prefix/bin/$file" ] || fail "not installed: bin/$file"
done
[ -d "$prefix/bin/images" ] && [ -d "$prefix/Temp" ] || fail "not installed: bin/images or Temp/"
for library in "$prefix"/bin/pertn "$prefix"/bin/*.so; do
  if ldd "$library" | grep -q 'not found'; then
    fail "$(basename "$library") lacks a library: $(ldd "$library" | grep 'not found')"
  fi
  if readelf -d "$library" | grep -E 'RPATH|RUNPATH' | grep -q "$build"; then
    fail "$(basename "$library") looks for its libraries in the build tree"
  fi
done

cd "$prefix/bin"
[ "$(./pertn --version)" = "pertn 2.27" ] || fail "pertn --version: $(./pertn --version)"
report=$(./pertn report ../Race/DEN20261219.lzh) || fail "pertn report failed"
case "$report" in
  "$prefix"/Temp/*) ;;
  *) fail "the report is not in the installation's Temp: $report" ;;
esac
[ -s "$report" ] || fail "the report is empty: $report"
./pertn render-form sample.mfm --page 1 --png "$prefix/Temp/page.png" >/dev/null || fail "pertn render-form failed"
[ -s "$prefix/Temp/page.png" ] || fail "pertn render-form wrote no page"
echo "installed and run in $prefix"
