#!/usr/bin/env bash
# Seeds of the metafile image fuzz target, written into $1: small metafiles of the records the
# player reads (texts, lines and polygons, a bitmap, a region, a palette, a gradient).
set -euo pipefail
out=$1
python3 - "$out" <<'PY'
import struct, sys
out = sys.argv[1]

def record(kind, payload):
    payload += b'\0' * (-len(payload) % 4)
    return struct.pack('<II', kind, 8 + len(payload)) + payload

def metafile(records, handles=4):
    description = 'seed\0\0'.encode('utf-16-le')
    size = 108 + len(description)
    header = struct.pack('<4i4iIIIIHHIIIiiiiIIIii', 0, 0, 100, 100, 0, 0, 2540, 2540, 0x464D4520, 0x10000,
                         0, 0, handles, 0, len(description) // 2, 108, 0, 1024, 768, 320, 240, 0, 0, 0,
                         320000, 240000)
    first = struct.pack('<II', 1, size) + header + description
    rest = b''.join(records) + record(14, struct.pack('<III', 0, 16, 20))
    return first + rest

bounds = struct.pack('<4i', 0, 0, 100, 100)
text = 'AB'.encode('utf-16-le')
exttext = bounds + struct.pack('<iff', 1, 1.0, 1.0) + struct.pack('<iiIII4iI', 10, 10, 2, 76, 0, 0, 0, 100, 100, 80) \
    + text + struct.pack('<2i', 8, 8)
points = struct.pack('<I', 3) + struct.pack('<6i', 0, 0, 50, 50, 100, 0)
polypoly = struct.pack('<II', 2, 4) + struct.pack('<2I', 2, 2) + struct.pack('<8i', 0, 0, 10, 10, 20, 20, 30, 30)
bmi = struct.pack('<IiiHHIIiiII', 40, 2, 2, 1, 24, 0, 16, 0, 0, 0, 0)
bits = bytes(range(16))
stretchdib = bounds + struct.pack('<6i', 0, 0, 0, 0, 2, 2) + struct.pack('<IIIIIIii', 80, 40, 120, 16, 0, 0xCC0020, 10, 10) \
    + bmi + bits
region = struct.pack('<IIII4i', 32, 1, 1, 16, 0, 0, 10, 10) + struct.pack('<4i', 0, 0, 10, 10)
clip = struct.pack('<II', len(region), 5) + region
palette = struct.pack('<IHH', 1, 0x300, 2) + struct.pack('<2I', 0xFF, 0xFF00)
gradient = bounds + struct.pack('<III', 2, 1, 0) + struct.pack('<iiHHHH', 0, 0, 0, 0, 0, 0) \
    + struct.pack('<iiHHHH', 10, 10, 0xFF00, 0, 0, 0) + struct.pack('<II', 0, 1)
pen = struct.pack('<IIiiI', 1, 0, 1, 0, 0xFF)
select = struct.pack('<I', 1)
samples = {
    'text': [record(84, exttext)],
    'lines': [record(38, pen), record(37, select), record(4, bounds + points), record(7, bounds + polypoly),
              record(87, bounds + struct.pack('<I', 2) + struct.pack('<4h', 0, 0, 9, 9))],
    'bitmap': [record(81, stretchdib)],
    'region': [record(75, clip)],
    'palette': [record(49, palette)],
    'gradient': [record(118, gradient)],
}
for name, records in samples.items():
    with open(f'{out}/{name}.emf', 'wb') as f:
        f.write(metafile(records))
PY
echo "$out"
