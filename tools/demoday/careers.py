"""A horse's last runs, the latest first, fitting its age, its class and the racing calendar.

Classes are levels: 0 newcomers, 1 maidens, 2 500万下, 3 1000万下, 4 1600万下, 5 open. A horse
debuts in a newcomer race (or, late, a maiden race), moves up to 500万下 with its first win and
one class with every win after it; open horses stay open. Two-year-olds race from June,
newcomer races end in March and maiden races in early September of the three-year-old season,
and the classes above 500万下 are for three-year-olds and up.
"""

import datetime

from field import Field
from kijyun import agari, distances, mssd, nearest, race_time, track_code
from meetings import EAST, WEST, meetings_on, racing_weekend_before
from names import SURNAMES

SHINBA, MISYORI, OPEN = 701, 703, 999
NEWCOMER, MAIDEN, LOWEST_WON, OPEN_LEVEL = 0, 1, 2, 5
JYOKEN = [SHINBA, MISYORI, 5, 10, 16, OPEN]  # condition code of every level
LEVEL_OF = {jyoken: level for level, jyoken in enumerate(JYOKEN)}
GOING_TURF = [1, 1, 1, 2]  # 良 most days, 稍重 now and then
GOING_DIRT = [1, 1, 2, 3]
PROMOTION = 0.25  # the chance that a run of a horse that has won was the win that moved it up
OPEN_WIN = 0.1  # the chance that a run of an open horse was a win (it stays open)
# Race numbers of every level: maidens race early in the day, the better classes late.
RACE_NUMBERS = [(4, 6), (1, 5), (5, 9), (7, 12), (9, 12), (10, 12)]
# Short names of special races (three full-width characters) by season and condition.
SHORT_NAMES = {
    "winter": {10: ["寒椿特", "睦月特"], 16: ["初春Ｓ", "白梅Ｓ"], OPEN: ["寒月Ｓ", "冬麗賞"]},
    "spring": {10: ["若葉特", "春光特"], 16: ["春雷Ｓ", "卯月Ｓ"], OPEN: ["陽春Ｓ", "青嵐賞"]},
    "summer": {10: ["涼風特", "夏雲特"], 16: ["七夕Ｓ", "白波Ｓ"], OPEN: ["盛夏Ｓ", "潮騒賞"]},
    "autumn": {10: ["紅葉特", "錦秋特", "霜月特"], 16: ["晩秋Ｓ", "木枯Ｓ", "北風Ｓ"],
               OPEN: ["秋嶺Ｓ", "銀杏賞", "白鳥Ｓ", "朱雀Ｓ"]},
}
SEASONS = ["winter"] * 2 + ["spring"] * 3 + ["summer"] * 3 + ["autumn"] * 3 + ["winter"]


def next_level(level, won):
    """The class a horse runs in after a run of that class."""
    if level <= MAIDEN:
        return LOWEST_WON if won else MAIDEN
    return min(level + 1, OPEN_LEVEL) if won else level


class Career:
    """A horse and the seasons in which it may run each class."""

    def __init__(self, birth_year, sex, ability, east, surface, kyori):
        self.birth_year = birth_year
        self.sex = sex
        self.ability = ability
        self.east = east
        self.surface = surface
        self.kyori = kyori
        self.debut_from = datetime.date(birth_year + 2, 6, 1)
        self.newcomer_until = datetime.date(birth_year + 3, 3, 31)
        self.maiden_until = datetime.date(birth_year + 3, 9, 6)
        self.three_from = datetime.date(birth_year + 3, 1, 1)

    def allows(self, level, date):
        if date < self.debut_from:
            return False
        if level == NEWCOMER:
            return date <= self.newcomer_until
        if level == MAIDEN:
            return date <= self.maiden_until
        return level <= LOWEST_WON or date >= self.three_from

    def age(self, date):
        return date.year - self.birth_year


def run_dates(rng, today, count, debut_from):
    """Up to count racing days before today, the latest first: mostly a few weeks apart."""
    dates, date = [], today
    for _ in range(count):
        rest = rng.random() < 0.08
        weeks = rng.choice([14, 18, 26, 40]) if rest else rng.choice([2, 3, 3, 4, 4, 5, 6, 7, 8, 10])
        date = racing_weekend_before(rng, date, weeks)
        if date < debut_from:
            break
        dates.append(date)
    return dates


def levels(rng, career, level, dates):
    """(level, won) of the runs on dates, the latest first, leading to today's level, and
    whether the earliest of them is the horse's debut."""
    if level == NEWCOMER:
        return [], True
    runs, after = [], level
    for index, date in enumerate(dates):
        earliest = index == len(dates) - 1
        if after == MAIDEN:
            debut = career.allows(NEWCOMER, date) and (earliest or rng.random() < 0.25)
            runs.append((NEWCOMER if debut else MAIDEN, False))
            if debut:
                return runs, True
            continue
        below = [l for l in ([MAIDEN, NEWCOMER] if after == LOWEST_WON else [after - 1]) if career.allows(l, date)]
        stays = career.allows(after, date)
        if below and (not stays or rng.random() < PROMOTION):
            after = NEWCOMER if NEWCOMER in below and rng.random() < 0.3 else below[0]
            runs.append((after, True))
            if after == NEWCOMER:
                return runs, True
        elif stays:
            runs.append((after, after == OPEN_LEVEL and rng.random() < OPEN_WIN))
        else:
            break
    return runs, False


def placing(rng, ability, tosu, won):
    """Finishing position and popularity of a horse of that ability in a field of tosu."""
    for _ in range(20):
        field = Field(rng, [ability] + [rng.gauss(0, 1) for _ in range(tosu - 1)])
        if won:
            return 1, field.ninki[field.order[0]]
        if field.order[0] != 0:
            return field.tyakujun(0), field.ninki[0]
    return 2, field.ninki[0]


def past_run(rng, career, date, level, won):
    """The run on that date, of that class, won or not: at a course racing then, near the horse's distance."""
    courses = meetings_on(date)
    home = EAST if career.east else WEST
    code, kai, nichi = rng.choices(courses, weights=[4 if c[0] in home else 1 for c in courses])[0]
    age2 = career.age(date) == 2
    surface = career.surface if rng.random() < 0.8 else ("T" if career.surface == "D" else "D")
    near = [k for k in distances(surface, code) if abs(k - career.kyori) <= 400 and (k <= 2000 or not age2)]
    kyori = rng.choice(near or [nearest(surface, code, min(career.kyori, 2000))])
    baba = rng.choice(GOING_TURF if surface == "T" else GOING_DIRT)
    tosu = rng.randint(12, 18) if level <= MAIDEN else rng.randint(10, 18)
    tyakujun, ninki = placing(rng, career.ability, tosu, won)
    jyoken = JYOKEN[level]
    race_num = rng.randint(*RACE_NUMBERS[level])
    names = SHORT_NAMES[SEASONS[date.month - 1]].get(jyoken)
    named = names and (jyoken == OPEN or race_num >= 9)
    age = career.age(date)
    kinryo = {2: 550, 3: 560}.get(age, 570) - (0 if career.sex != 2 else 10 if age == 2 else 20)
    if level >= 3 and rng.random() < 0.3:
        kinryo += rng.choice([-20, -10, 10])
    form = 0.15 * (tyakujun - 1)
    run = {
        "year": date.year, "monthDay": date.month * 100 + date.day, "jyoCode": code, "kai": kai, "nichi": nichi,
        "raceNum": race_num, "hondaiShort": rng.choice(names) if named else "", "jyoken": jyoken,
        "kyori": kyori, "track": track_code(surface, code), "tosu": tosu, "baba": baba, "kinryo": kinryo,
        "jockey": rng.choice(SURNAMES), "agari": agari(rng, surface, level),
        "time": mssd(race_time(rng, surface, code, kyori, level, age2, baba, form)),
        "tyakujun": tyakujun, "ninki": ninki,
    }
    if not won and rng.random() < 0.02:  # did not finish: no time and no position
        run.update({"ijyo": 4, "time": 0, "tyakujun": 0, "agari": 0})
    return run


def past_runs(rng, career, today, level, count):
    """Up to count last runs, the latest first, and whether the earliest of them is the debut."""
    dates = run_dates(rng, today, count, career.debut_from)
    classes, debut = levels(rng, career, level, dates)
    return [past_run(rng, career, date, run_level, won) for date, (run_level, won) in zip(dates, classes)], debut
