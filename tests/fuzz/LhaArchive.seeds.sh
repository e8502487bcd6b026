#!/usr/bin/env bash
# Seeds of the archive fuzz target: small jlha archives of each header level and method, one of
# folders only and some with bytes after the last member, written into $1, and the shared
# corpus of other tools' archives when it is there.
set -euo pipefail
out=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '出馬表\r\n' >"$work/出馬表.txt"
head -c 3000 /usr/share/common-licenses/GPL-2 >"$work/JRACDEN1.DAT"
for options in 0zy 1zy 2zy 0o5y 1o5y 2o5y; do
  (cd "$work" && LC_ALL=C.UTF-8 jlha "a${options}q" "$out/$options.lzh" 出馬表.txt JRACDEN1.DAT >/dev/null 2>&1)
done
mkdir -p "$work/days/0612" "$work/days/0613"
(cd "$work" && LC_ALL=C.UTF-8 jlha a0o5yq "$out/folders.lzh" days/ >/dev/null 2>&1)
# What may follow the last member: a copy tool's 0x1A, zero padding, a header cut short.
last="$out/2o5y.lzh"
{ head -c -1 "$last"; printf '\032'; } >"$out/2o5y-1a.lzh"
{ head -c -1 "$last"; head -c 512 /dev/zero; } >"$out/2o5y-zeros.lzh"
{ head -c -1 "$last"; head -c 12 "$out/0zy.lzh"; } >"$out/2o5y-cut.lzh"
echo "$out"
for corpus in "$top/../shared/lha-corpus" "$top/../../shared/lha-corpus"; do
  if [ -f "$corpus/README.md" ]; then
    echo "$corpus"
    break
  fi
done
