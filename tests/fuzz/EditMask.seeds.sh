#!/usr/bin/env bash
# Seeds of the edit mask fuzz target: a flags byte (1 truncate, 2 fill with the byte's upper bits),
# the mask, a NUL and the value; written into $1.
set -euo pipefail
out=$1
seed() { printf "$2" >"$out/$1"; }
seed numeric '\000#,##0.0#\0001234.5'
seed signed '\000##,###\000-1234'
seed zeros '\0000,000\000-123'
seed decimals '\000##0.##\00012.00'
seed fill '\252###\0001234'
seed right '\001@@@@@\000ABCDEFG'
seed double '\001@@@\000A\225\134B'
seed keep '\000&&&&\000AB'
echo "$out"
