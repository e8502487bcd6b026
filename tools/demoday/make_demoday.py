#!/usr/bin/env python3
"""Writes the description of the demo race day, samples/demo-day.json.

One Saturday at three courses, 12 races each: the race card with up to 18 runners, a horse
record with its past runs for every runner, and the day's results and payouts. Past runs
follow the racing calendar and the horse's age and class; times follow the shipped standard
time table forms/KijyunTime.csv; favourites, odds and dividends those of real fields. A fixed
seed makes every run of the script write the same file.

    make_demoday.py            rewrite samples/demo-day.json
    make_demoday.py OUT        write the description to OUT
"""

import datetime
import json
import random
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # the modules beside this script stay without a cache

from careers import GOING_DIRT, GOING_TURF, LEVEL_OF, MISYORI, OPEN, SHINBA, Career, past_runs  # noqa: E402
from field import Field  # noqa: E402
from kijyun import ROOT, agari, mssd, nearest, race_time, track_code  # noqa: E402
from meetings import meetings_on  # noqa: E402
from names import DAM_SIRES, FARMS, OWNERS, PLACES, SIRES, SURNAMES, Names  # noqa: E402
from payouts import payouts  # noqa: E402

SEED = 20261219
DAY = datetime.date(2026, 12, 19)  # a Saturday: weekday code 1
YOUBI = 1
COURSES = [6, 9, 7]  # 中山, 阪神, 中京

# The day's programme at every course: race type, condition, surface, preferred distance,
# name, grade. Race type 11 is for two-year-olds, 13 for three-year-olds and up.
PROGRAMME = [
    (11, MISYORI, "D", 1200, "", ""),
    (11, MISYORI, "T", 1600, "", ""),
    (11, MISYORI, "D", 1800, "", ""),
    (11, SHINBA, "T", 1600, "", ""),
    (11, SHINBA, "D", 1200, "", ""),
    (13, 5, "D", 1800, "", ""),
    (13, 5, "T", 2000, "", ""),
    (13, 10, "D", 1200, "", ""),
    (13, 10, "T", 1600, "{}冬至特別", ""),
    (13, 16, "D", 1800, "{}ウインターＳ", ""),
    (13, OPEN, "T", 2000, "{}師走ステークス", "C"),
    (13, 10, "T", 1200, "{}歳末特別", ""),
]
PREFIX = {6: "", 9: "六甲", 7: "熱田"}
# Ages of the runners of a class, three-year-olds and up: the better classes are older.
AGES = {2: [3, 3, 3, 4, 4, 5], 3: [3, 3, 4, 4, 5, 6], 4: [3, 4, 4, 5, 5, 6, 7], 5: [3, 4, 4, 5, 5, 6, 7]}


def wakus(count):
    """Frame numbers of horses 1 .. count: the outer frames take the extra horses."""
    if count <= 8:
        return list(range(1, count + 1))
    base, extra = divmod(count, 8)
    frames = []
    for frame in range(1, 9):
        frames += [frame] * (base + (1 if frame > 8 - extra else 0))
    return frames


def career_record(rng, runs, debut, level, age):
    """Wins, seconds, thirds and others of the whole career: the runs shown and those before."""
    places = [r["tyakujun"] for r in runs]
    record = [places.count(1), places.count(2), places.count(3)]
    record.append(len(runs) - sum(record))
    if not debut:
        earliest = LEVEL_OF[runs[-1]["jyoken"]] if runs else level
        record[0] += max(0, earliest - 1)
        earlier = rng.randint(1, 4 if age == 3 else 14)
        seconds, thirds = rng.randint(0, earlier // 4), rng.randint(0, earlier // 4)
        record[1] += seconds
        record[2] += thirds
        record[3] += earlier - seconds - thirds
    return record


def make_horse(rng, names, ketto, career, runs, debut, level, today):
    record = career_record(rng, runs, debut, level, career.age(today))
    prize = 4000 * record[0] + 1600 * record[1] + 1000 * record[2]
    return {
        "ketto": ketto, "bamei": names.horse(),
        "birthDate": career.birth_year * 10000 + rng.randint(2, 5) * 100 + rng.randint(1, 28),
        "hinsyu": 1, "seibetu": career.sex, "keiro": rng.choice([1, 1, 3, 3, 3, 4, 4, 5, 7]), "umaKigo": 0,
        "titi": names.stallion(SIRES), "haha": names.horse(), "hahaTiti": names.stallion(DAM_SIRES),
        "hahaHaha": names.horse(), "sanchi": rng.choice(PLACES), "seisansya": rng.choice(FARMS),
        "banusi": rng.choice(OWNERS), "trainer": rng.choice(SURNAMES), "syozoku": 0,
        "honsyokin": prize, "fukasyokin": prize // 20, "syutokusyokin": prize,
        "tyakukaisu": record,
        "kakoRaces": runs,
    }


MARGINS = [(0.15, "H  "), (0.25, "A  "), (0.4, "K  "), (0.6, " 12"), (0.85, " 34"), (1.1, "1  "),
           (1.35, "114"), (1.6, "112"), (1.85, "134"), (2.25, "2  "), (2.75, "212"), (3.25, "3  "),
           (3.75, "312"), (4.5, "4  "), (5.5, "5  "), (6.5, "6  "), (7.5, "7  "), (8.5, "8  "),
           (9.5, "9  "), (12.0, "Z  ")]


def margin(gap_tenths):
    if gap_tenths == 0:
        return "H  "
    lengths = gap_tenths / 1.7
    return next((code for limit, code in MARGINS if lengths < limit), "T  ")


def make_day(day=DAY, youbi=YOUBI, courses=COURSES, seed=SEED, programme=PROGRAMME, prefix=PREFIX,
             ketto_of=lambda birth_year, serial: f"{birth_year}10{serial:04d}", marking=None):
    """The day's race card, horses and results at the courses: the demo day unless told otherwise.
    ketto_of makes a registration number from the birth year and the day's serial number;
    marking(kaisai, race, abilities), when given, is told every race before it is run."""
    rng = random.Random(seed)
    names = Names(rng)
    racing = {code: (kai, nichi) for code, kai, nichi in meetings_on(day)}
    race_card, results, horses = [], [], []
    serial = 0
    for code in courses:
        kai, nichi = racing[code]
        kaisai = {"year": day.year, "monthDay": day.month * 100 + day.day, "jyoCode": code,
                  "kai": kai, "nichi": nichi, "youbi": youbi}
        card_races, result_races = [], []
        baba = {"T": rng.choice(GOING_TURF), "D": rng.choice(GOING_DIRT)}
        tenko = 1 if max(baba.values()) == 1 else rng.choice([2, 3, 4])
        for number, (syubetu, jyoken, surface, preferred, hondai, grade) in enumerate(programme, 1):
            age2 = syubetu == 11
            level = LEVEL_OF[jyoken]
            kyori = nearest(surface, code, preferred)
            count = rng.randint(14, 18) if level <= 1 else rng.randint(10, 18)
            frames = wakus(count)
            conditions = [0] * 5
            conditions[0 if age2 else 1] = jyoken
            race = {"raceNum": number, "hondai": hondai.format(prefix.get(code, "")) if hondai else "",
                    "kaiji": rng.randint(20, 60) if grade else 0, "grade": grade, "syubetu": syubetu,
                    "kigo": "000", "jyuryo": 3 if age2 else (2 if level >= 4 else 4), "jyoken": conditions,
                    "kyori": kyori, "track": track_code(surface, code),
                    "startTime": 1000 + (number - 1) // 2 * 100 + (number - 1) % 2 * 30 if number < 12 else 1635}
            entries, abilities = [], []
            for umaban in range(1, count + 1):
                serial += 1
                age = 2 if age2 else rng.choice(AGES[level])
                birth_year = day.year - age
                ketto = ketto_of(birth_year, serial)  # birth year first, as registration numbers run
                sex = rng.choice([1, 1, 2]) if age2 else rng.choice([1, 1, 2, 3])
                east = rng.random() < (0.85 if code == 6 else 0.15)
                career = Career(birth_year, sex, rng.gauss(0, 1), east, surface, kyori)
                past = 0 if jyoken == SHINBA else (rng.randint(1, 4) if age2 else 5)
                runs, debut = past_runs(rng, career, day, level, past)
                horse = make_horse(rng, names, ketto, career, runs, debut, level, day)
                horses.append(horse)
                # Weight for age: 55 kg for two-year-olds, 57 kg older, fillies and mares less.
                kinryo = (550 - (10 if sex == 2 else 0)) if age2 else (570 - (20 if sex == 2 else 0))
                if jyoken == OPEN:
                    kinryo += rng.choice([-10, 0, 0, 10])
                entries.append({"umaban": umaban, "waku": frames[umaban - 1], "ketto": ketto,
                                "bamei": horse["bamei"], "kinryo": kinryo, "jockey": rng.choice(SURNAMES)})
                abilities.append(career.ability)
            race["entries"] = entries
            card_races.append(race)
            if marking:
                marking(kaisai, race, abilities)

            # The race as run: the public's view makes the odds, the ability and the day's luck the finish.
            field = Field(rng, abilities)
            winner = race_time(rng, surface, code, kyori, level, age2, baba[surface], 0.0)
            times, previous = {}, winner
            for place, index in enumerate(field.order):
                previous = winner if place == 0 else previous + rng.choice([0, 1, 1, 2, 3, 4, 6])
                times[index] = previous
            slots = []
            for index, entry in enumerate(entries):
                place = field.tyakujun(index)
                gap = times[index] - times[field.order[place - 2]] if place > 1 else 0
                slots.append({"umaban": entry["umaban"], "waku": entry["waku"], "ketto": entry["ketto"],
                              "bamei": entry["bamei"], "ijyo": 0,
                              "agari": [agari(rng, surface, level) + 120, agari(rng, surface, level)],
                              "time": mssd(times[index]), "tyakusa": "   " if place == 1 else margin(gap),
                              "tyakujun": place, "ninki": field.ninki[index]})
            result = {key: value for key, value in race.items() if key != "entries"}
            result.update({"baba": baba[surface], "tenko": tenko, "results": slots})
            result.update(payouts(rng, field, frames))
            result_races.append(result)
        race_card.append({**kaisai, "races": card_races})
        results.append({**kaisai, "races": result_races})
    return {"raceCard": race_card, "horses": horses, "results": results}


def dump(value, indent=0):
    """JSON with one line per runner, result slot, horse or past run."""
    pad = "  " * indent
    if isinstance(value, dict) and any(isinstance(v, list) and v and isinstance(v[0], dict) for v in value.values()):
        items = [f'{pad}  {json.dumps(k, ensure_ascii=False)}: {dump(v, indent + 1).lstrip()}' for k, v in value.items()]
        return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and value and isinstance(value[0], dict):
        return pad + "[\n" + ",\n".join(dump(v, indent + 1) for v in value) + "\n" + pad + "]"
    return pad + json.dumps(value, ensure_ascii=False)


def main(argv):
    out = Path(argv[1]) if len(argv) > 1 else ROOT / "samples" / "demo-day.json"
    out.write_text(dump(make_day()) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
