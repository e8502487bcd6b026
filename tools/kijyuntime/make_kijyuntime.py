#!/usr/bin/env python3
"""Writes the shipped standard time table, forms/KijyunTime.csv.

The times come from the distances run at each JRA course and a pace model: a pace in
seconds per 1000 m that slows with distance, a surcharge for dirt, and a surcharge per
course for its turns, hills and grass. See docs/kijyun-time.md.

    make_kijyuntime.py            rewrite forms/KijyunTime.csv
    make_kijyuntime.py OUT        write the table to OUT
    make_kijyuntime.py --check    exit 1 when forms/KijyunTime.csv differs from the model
"""

import sys
from pathlib import Path

# Course codes 1 to 10, in the column order of the table.
COURSES = ["札幌", "函館", "福島", "新潟", "東京", "中山", "中京", "京都", "阪神", "小倉"]

# Flat-race distances in metres run at each course.
TURF = {
    "札幌": [1200, 1500, 1800, 2000, 2600],
    "函館": [1000, 1200, 1800, 2000, 2600],
    "福島": [1200, 1800, 2000, 2600],
    "新潟": [1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400],
    "東京": [1400, 1600, 1800, 2000, 2300, 2400, 2500, 3400],
    "中山": [1200, 1600, 1800, 2000, 2200, 2500, 3600],
    "中京": [1200, 1400, 1600, 2000, 2200, 3000],
    "京都": [1200, 1400, 1600, 1800, 2000, 2200, 2400, 3000, 3200],
    "阪神": [1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 3000, 3200],
    "小倉": [1200, 1700, 1800, 2000, 2600],
}
DIRT = {
    "札幌": [1000, 1700, 2400],
    "函館": [1000, 1700, 2400],
    "福島": [1150, 1700, 2400],
    "新潟": [1200, 1800, 2500],
    "東京": [1300, 1400, 1600, 2100],
    "中山": [1200, 1800, 2400, 2500],
    "中京": [1200, 1400, 1800, 1900],
    "京都": [1200, 1400, 1800, 1900],
    "阪神": [1200, 1400, 1800, 2000],
    "小倉": [1000, 1700, 2400],
}

# Turf pace (seconds per 1000 m) by distance; linear between the points.
TURF_PACE = [(1000, 57.0), (1200, 57.5), (1600, 58.5), (2000, 59.5), (2400, 60.3), (3000, 61.3), (3600, 62.0)]

# Dirt is slower: 1.5 s per 1000 m, 2.4 s over 1600 m.
DIRT_SURCHARGE = 1.5

# Seconds per 1000 m on top of the pace: tight turns, hills and the heavier northern grass.
COURSE_SURCHARGE = {
    "札幌": 0.6,  # small, flat, western-style grass
    "函館": 0.8,  # small, western-style grass, rises on the far side
    "福島": 0.5,  # small, tight turns
    "新潟": 0.0,  # wide outer course, long straight
    "東京": 0.0,  # big turns, long straight
    "中山": 0.4,  # tight turns, steep hill before the line
    "中京": 0.3,  # hill in the straight
    "京都": 0.0,  # flat, big turns
    "阪神": 0.2,  # hill before the line
    "小倉": 0.3,  # small, tight turns
}

# Single layouts that the course surcharge does not describe.
LAYOUT_SURCHARGE = {
    ("新潟", "TURF", 1000): -1.0,  # straight course, no turn at all
}


def pace(distance):
    for (d0, p0), (d1, p1) in zip(TURF_PACE, TURF_PACE[1:]):
        if d0 <= distance <= d1:
            return p0 + (p1 - p0) * (distance - d0) / (d1 - d0)
    raise ValueError(f"no pace for {distance} m")


def tenths(course, surface, distance):
    per_1000 = pace(distance) + COURSE_SURCHARGE[course] + LAYOUT_SURCHARGE.get((course, surface, distance), 0.0)
    if surface == "DART":
        per_1000 += DIRT_SURCHARGE
    return round(per_1000 * distance / 100)


def cell(time):
    """Four digits MSSd: 1:12.1 is "1121"."""
    minutes, rest = divmod(time, 600)
    return f"{minutes}{rest:03d}"


def section(label, distances):
    lines = [",".join([label] + COURSES)]
    for distance in sorted({d for ds in distances.values() for d in ds}):
        cells = [cell(tenths(c, label, distance)) if distance in distances[c] else "*" for c in COURSES]
        lines.append(",".join([str(distance)] + cells))
    return lines


def table():
    lines = section("TURF", TURF) + section("DART", DIRT) + ["END"]
    return "".join(line + "\r\n" for line in lines).encode("cp932")


def main(argv):
    shipped = Path(__file__).resolve().parents[2] / "forms" / "KijyunTime.csv"
    if argv[1:] == ["--check"]:
        if shipped.read_bytes() != table():
            print(f"{shipped} differs from {Path(__file__).name}; run it to rewrite the table", file=sys.stderr)
            return 1
        return 0
    if len(argv) > 2:
        print(__doc__, file=sys.stderr)
        return 2
    Path(argv[1] if len(argv) == 2 else shipped).write_bytes(table())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
