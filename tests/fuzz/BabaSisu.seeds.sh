#!/usr/bin/env bash
# Seeds of the track index table: the shipped table and a few registered days.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seeds=$1
cp "$here/../../forms/BabaSisu.csv" "$seeds/shipped.csv"
printf '04061205,-12,*\r\n05010106,7,3,4\r\n26121906,*,*\r\nEND\r\n' >"$seeds/registered.csv"
echo "$seeds"
