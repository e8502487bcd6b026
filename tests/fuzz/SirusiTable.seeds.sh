#!/usr/bin/env bash
# Seeds of the marks table: marks of two races and a line of another tool.
set -euo pipefail
seeds=$1
printf '2026121906050111,03,2024100001,\x81\x9d\r\n2026121906050111,07,2024100002,\x81\x7e\r\n# notes\r\n' >"$seeds/marks.csv"
echo "$seeds"
