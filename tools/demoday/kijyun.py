"""Race times of the demo day from the shipped standard time table forms/KijyunTime.csv.

A run's time is the standard time of its course, surface and distance, slowed for a lower
class, a heavier going and a two-year-old field, plus the horse's own form.
"""

from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# Seconds per 1000 m lost to the going (turf), and gained on dirt when it is wet.
GOING_TURF_LOSS = {1: 0.0, 2: 0.4, 3: 0.9, 4: 1.6}
GOING_DIRT_LOSS = {1: 0.0, 2: -0.2, 3: -0.4, 4: -0.6}
CLASS_LOSS = 0.35  # seconds per 1000 m for each class level below the standard
STANDARD_LEVEL = 3  # the standard times are those of a 1000万下 field
AGE2_LOSS = 0.5  # two-year-olds are slower still
RIGHT_HANDED = {1, 2, 3, 6, 8, 9, 10}


def read_kijyun_time():
    """(surface, course code, distance) -> standard time in tenths of a second."""
    times = {}
    surface = None
    for line in (ROOT / "forms" / "KijyunTime.csv").read_bytes().decode("cp932").splitlines():
        cells = line.split(",")
        if cells[0] in ("TURF", "DART"):
            surface = "T" if cells[0] == "TURF" else "D"
            continue
        if cells[0] == "END" or surface is None:
            continue
        kyori = int(cells[0])
        for code, cell in enumerate(cells[1:11], start=1):
            if cell.isdigit() and len(cell) == 4:
                times[(surface, code, kyori)] = int(cell[0]) * 600 + int(cell[1:])
    return times


KIJYUN = read_kijyun_time()


def distances(surface, code):
    return sorted(k for (s, c, k) in KIJYUN if s == surface and c == code)


def nearest(surface, code, kyori):
    return min(distances(surface, code), key=lambda k: (abs(k - kyori), k))


def mssd(tenths):
    minutes, rest = divmod(tenths, 600)
    return minutes * 1000 + rest


def race_time(rng, surface, code, kyori, level, age2, baba, form):
    """Tenths of a second for a run of that class and going by a horse of that form."""
    per_km = CLASS_LOSS * (STANDARD_LEVEL - level) + (AGE2_LOSS if age2 else 0.0)
    per_km += (GOING_TURF_LOSS if surface == "T" else GOING_DIRT_LOSS)[baba]
    seconds = KIJYUN[(surface, code, kyori)] / 10 + per_km * kyori / 1000 + form + rng.gauss(0, 0.4)
    return round(seconds * 10)


def agari(rng, surface, level):
    base = 35.0 if surface == "T" else 38.0
    return round((base + rng.uniform(-1.5, 1.5) - 0.2 * level) * 10)


def track_code(surface, code):
    if surface == "D":
        return 24 if code in RIGHT_HANDED else 23
    return 17 if code in RIGHT_HANDED else 11
