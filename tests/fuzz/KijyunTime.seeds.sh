#!/usr/bin/env bash
# Seeds of the standard time table: the shipped table.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seeds=$1
cp "$here/../../forms/KijyunTime.csv" "$seeds/shipped.csv"
echo "$seeds"
