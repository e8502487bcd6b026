#!/usr/bin/env bash
# Seeds of the bitmap reader fuzz target: small bitmap files of every depth it reads, written into $1.
set -euo pipefail
out=$1
python3 - "$out" <<'PY'
import struct, sys
out = sys.argv[1]
for bits in (1, 4, 8, 24, 32):
    width, height = 5, 3
    table = {1: 2, 4: 16, 8: 256}.get(bits, 0)
    row = (width * bits + 31) // 32 * 4
    offset = 54 + 4 * table
    size = offset + row * height
    head = b'BM' + struct.pack('<IHHI', size, 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, row * height, 2835, 2835, 0, 0)
    colours = bytes((k * 37) & 0xFF for k in range(4 * table))
    pixels = bytes((k * 11) & 0xFF for k in range(row * height))
    with open(f'{out}/depth{bits}.bmp', 'wb') as f:
        f.write(head + info + colours + pixels)
PY
echo "$out"
