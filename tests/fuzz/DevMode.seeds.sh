#!/usr/bin/env bash
# Seeds of the settings fuzz target, written into $1: settings lists of the bridge's shape and of
# every field, and settings records as the engine writes them.
set -euo pipefail
out=$1
printf '2,9,,,,3' >"$out/bridge.txt"
printf '1,9,2970,2100,100,2,1,600,2,1,600,1,1' >"$out/every.txt"
printf '"1,2",,,,,' >"$out/quoted.txt"
python3 - "$out" <<'PY'
import struct, sys
out = sys.argv[1]
name = b'PDF'.ljust(32, b'\0')
public = name + struct.pack('<HHHHI', 0x401, 0x600, 156, 0, 0x103) + struct.pack('<13h', 1, 9, 0, 0, 100, 1, 1, 600, 2, 1, 600, 1, 1)
public = public.ljust(156, b'\0')
with open(f'{out}/record.bin', 'wb') as f:
    f.write(public)
PY
echo "$out"
