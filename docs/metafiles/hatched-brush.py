#!/usr/bin/env python3
"""Writes hatched-brush.emf: the smallest metafile that shows how libemf2svg plays a hatched brush.

One 200 x 100 box filled with a red cross hatch (BS_HATCHED, HS_CROSS) over a transparent
background. A player that follows the format draws red lines 8 pixels apart with the white page
between them; emf2svg-conv writes the box as one solid red fill:
    emf2svg-conv -i hatched-brush.emf -o hatched-brush.svg && grep fill hatched-brush.svg
"""
import struct

def record(kind, body=b""):
    return struct.pack("<II", kind, 8 + len(body)) + body

EMR_HEADER, EMR_EOF, EMR_SETBKMODE, EMR_SELECTOBJECT = 1, 14, 18, 37
EMR_RECTANGLE, EMR_CREATEBRUSHINDIRECT = 43, 39
BS_HATCHED, HS_CROSS, TRANSPARENT = 2, 4, 1

body = [
    record(EMR_SETBKMODE, struct.pack("<I", TRANSPARENT)),
    record(EMR_CREATEBRUSHINDIRECT, struct.pack("<IIII", 1, BS_HATCHED, 0x0000FF, HS_CROSS)),
    record(EMR_SELECTOBJECT, struct.pack("<I", 1)),
    record(EMR_RECTANGLE, struct.pack("<iiii", 10, 10, 210, 110)),
    record(EMR_EOF, struct.pack("<III", 0, 16, 20)),
]
size = 108 + sum(len(r) for r in body)
header = struct.pack("<II", EMR_HEADER, 108)
header += struct.pack("<iiii", 0, 0, 219, 119)  # bounds, device pixels
header += struct.pack("<iiii", 0, 0, 5794, 3149)  # frame, hundredths of a millimetre (96 dpi)
header += struct.pack("<IIIIHHIII", 0x464D4520, 0x10000, size, len(body) + 1, 2, 0, 0, 0, 0)
header += struct.pack("<iiii", 220, 120, 58, 31)  # the device in pixels and millimetres
header += struct.pack("<III", 0, 0, 0)
header += struct.pack("<ii", 57940, 31490)
assert len(header) == 108
with open("hatched-brush.emf", "wb") as out:
    out.write(header + b"".join(body))
