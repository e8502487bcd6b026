#!/usr/bin/env bash
# Seeds of the day report readers: a small report of two races written here, and the report of
# the demo race day, written by the staged program when it is built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seeds=$1
rule='+--+--+------------------+----+------+-------+-------+-------+-------+-------+------+----+'
{
  printf '2004年 6月 5日(土)\r\n'
  printf '東京 1Ｒ ｻﾗ系3歳未勝利  芝 1600m  馬齢 発走：10時05分 [ 3 1]\r\n%s\r\n' "$rule"
  printf '| 1| 3|ディープ　　　　　|55.0|騎手　|  80  |  81  |  82  |  83  |  84  |   88 | Ａ |\r\n%s\r\n' "$rule"
  printf '| 2| 7|ビワ　　　　　　　|55.0|騎手　|  80  |  81  |  82  |  83  |  84  |   87 | Ｂ |\r\n%s\r\n' "$rule"
  printf '【買い目】 3 -  7 ,  3 - 12\r\n           7 - 12\r\n\r\n'
  printf '中山 12Ｒ ｻﾗ系3歳以上500万下 ﾀﾞｰﾄ1200m  定量 発走：16時10分 [ 210]\r\n%s\r\n' "$rule"
  printf '【買い目】見送り\r\n\r\n'
} | iconv -f UTF-8 -t CP932 >"$seeds/small.txt"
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
