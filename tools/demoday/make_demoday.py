#!/usr/bin/env python3
"""Writes the description of the demo race day, samples/demo-day.json.

One Saturday at three courses, 12 races each: the race card with up to 18 runners, a horse
record with its past runs for every runner, and the day's results and payouts. Times follow
the shipped standard time table forms/KijyunTime.csv: a run's time is the standard time of
its course, surface and distance, slowed for a lower class and a heavier going, plus the
horse's own form. A fixed seed makes every run of the script write the same file.

    make_demoday.py            rewrite samples/demo-day.json
    make_demoday.py OUT        write the description to OUT
"""

import datetime
import json
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SEED = 20261219
DAY = datetime.date(2026, 12, 19)  # a Saturday: weekday code 1
YOUBI = 1

# Course code, meeting number, day number, turf and dirt track codes (right- or left-handed).
COURSES = [(6, 5, 5, 17, 24), (9, 5, 5, 17, 24), (7, 4, 5, 11, 23)]
JRA_COURSES = range(1, 11)
RIGHT_HANDED = {1, 2, 3, 6, 8, 9, 10}

# Condition codes and the class level they stand for (0 newcomers ... 5 open).
SHINBA, MISYORI, OPEN = 701, 703, 999
LEVEL = {SHINBA: 0, MISYORI: 1, 5: 2, 10: 3, 16: 4, OPEN: 5}
# Short names of the named races a horse ran in before (three full-width characters).
SHORT_NAMES = {10: ["紅葉特", "錦秋特", "初冬特", "霜月特"], 16: ["晩秋Ｓ", "木枯Ｓ", "北風Ｓ"],
               OPEN: ["秋嶺Ｓ", "銀杏賞", "白鳥Ｓ", "朱雀Ｓ"]}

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

SYLLABLES = ("ア カ サ タ ナ ハ マ ヤ ラ ワ イ キ シ チ ニ ヒ ミ リ ウ ク ス ツ ヌ フ ム ユ ル "
             "エ ケ セ テ ネ ヘ メ レ オ コ ソ ト ノ ホ モ ヨ ロ ン ガ ギ グ ゴ ザ ジ ズ ダ デ ド "
             "バ ビ ブ ベ ボ パ ピ プ ポ ー ッ").split()
SURNAMES = ("青木 石川 上田 遠藤 大野 岡本 加藤 北村 工藤 小林 斎藤 坂本 清水 杉山 高橋 田中 "
            "千葉 土屋 中村 西田 野口 橋本 原田 平野 福田 藤井 松本 三浦 村上 森田 山口 吉田").split()
PLACES = "浦河 新冠 新ひだか 日高 平取 様似 えりも 門別 千歳 安平 むかわ 鹿児島".split()
FARMS = ("青葉牧場 北斗ファーム 白樺牧場 丘の上牧場 若草ファーム 星野牧場 川辺牧場 "
         "朝日ファーム 春風牧場 大地ファーム").split()
OWNERS = ("山田商事 海風ホールディングス 青空レーシング 田中一郎 佐々木花子 緑園 "
          "ひかり競走馬 北辰物産 鈴木二郎 ミナト興業").split()
SIRES = ("サンライズボルト ミラクルフォース ゴールドアロー ストームキング ブルーオーシャン "
         "シルバーウイング ダイヤモンドロード グランドセイバー").split()

GOING_TURF = [1, 1, 1, 2]        # 良 most days, 稍重 now and then
GOING_DIRT = [1, 1, 2, 3]
# Seconds per 1000 m lost to the going (turf), and gained on dirt when it is wet.
GOING_TURF_LOSS = {1: 0.0, 2: 0.4, 3: 0.9, 4: 1.6}
GOING_DIRT_LOSS = {1: 0.0, 2: -0.2, 3: -0.4, 4: -0.6}
CLASS_LOSS = 0.35                # seconds per 1000 m for each class level below the standard
STANDARD_LEVEL = 3               # the standard times are those of a 1000万下 field
AGE2_LOSS = 0.5                  # two-year-olds are slower still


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


def wakus(count):
    """Frame numbers of horses 1 .. count: the outer frames take the extra horses."""
    if count <= 8:
        return list(range(1, count + 1))
    base, extra = divmod(count, 8)
    frames = []
    for frame in range(1, 9):
        frames += [frame] * (base + (1 if frame > 8 - extra else 0))
    return frames


class Names:
    def __init__(self, rng):
        self.rng = rng
        self.used = set()

    def horse(self):
        while True:
            name = "".join(self.rng.choice(SYLLABLES) for _ in range(self.rng.randint(4, 8)))
            if name[0] not in "ーッン" and name not in self.used:
                self.used.add(name)
                return name


def past_runs(rng, horse_age2, level, surface, count):
    """The horse's last runs, the latest first, each a block description."""
    runs = []
    date = DAY
    run_level = level
    for i in range(count):
        # Mostly every few weeks; now and then a rest of three months or more.
        gap = rng.choice([14, 18, 26, 40]) if rng.random() < 0.08 else rng.choice([2, 3, 4, 5, 8])
        date -= datetime.timedelta(weeks=gap)
        date -= datetime.timedelta(days=(date.weekday() - 5) % 7)  # back to a Saturday
        code = rng.choice(JRA_COURSES)
        run_surface = surface if rng.random() < 0.8 else ("T" if surface == "D" else "D")
        kyori = rng.choice(distances(run_surface, code))
        baba = rng.choice(GOING_TURF if run_surface == "T" else GOING_DIRT)
        tosu = rng.randint(10, 18)
        tyakujun = rng.randint(1, tosu)
        ninki = max(1, min(tosu, tyakujun + rng.randint(-3, 3)))
        jyoken = next(c for c, l in LEVEL.items() if l == max(run_level, 1))
        if horse_age2 and i == count - 1:
            jyoken = SHINBA
        form = 0.15 * (tyakujun - 1)
        run = {
            "year": date.year, "monthDay": date.month * 100 + date.day, "jyoCode": code,
            "kai": rng.randint(1, 5), "nichi": rng.randint(1, 8), "raceNum": rng.randint(1, 12),
            "hondaiShort": rng.choice(SHORT_NAMES.get(jyoken, [""])), "jyoken": jyoken,
            "kyori": kyori, "track": track_code(run_surface, code), "tosu": tosu, "baba": baba,
            "kinryo": rng.choice([540, 550, 560, 570]), "jockey": rng.choice(SURNAMES),
            "agari": agari(rng, run_surface, LEVEL[jyoken]),
            "time": mssd(race_time(rng, run_surface, code, kyori, LEVEL[jyoken], horse_age2, baba, form)),
            "tyakujun": tyakujun, "ninki": ninki,
        }
        if rng.random() < 0.02:  # did not finish: no time and no position
            run.update({"ijyo": 4, "time": 0, "tyakujun": 0, "agari": 0})
        runs.append(run)
        if tyakujun == 1 and run_level > 1:
            run_level -= 1  # it won its way up into today's class
    return runs


def make_horse(rng, names, ketto, birth_year, age2, level, runs):
    sex = rng.choice([1, 1, 2]) if age2 else rng.choice([1, 1, 2, 3])
    wins = sum(1 for r in runs if r["tyakujun"] == 1)
    seconds = sum(1 for r in runs if r["tyakujun"] == 2)
    thirds = sum(1 for r in runs if r["tyakujun"] == 3)
    others = len(runs) - wins - seconds - thirds
    if not age2:
        older = rng.randint(0, 12)
        wins += level - 1 if level > 1 else 0
        others += older
    prize = 4000 * wins + 1600 * seconds + 1000 * thirds
    return {
        "ketto": ketto, "bamei": names.horse(),
        "birthDate": birth_year * 10000 + rng.randint(2, 5) * 100 + rng.randint(1, 28),
        "hinsyu": 1, "seibetu": sex, "keiro": rng.choice([1, 1, 3, 3, 3, 4, 4, 5, 7]), "umaKigo": 0,
        "titi": rng.choice(SIRES), "haha": names.horse(), "hahaTiti": rng.choice(SIRES),
        "hahaHaha": names.horse(), "sanchi": rng.choice(PLACES), "seisansya": rng.choice(FARMS),
        "banusi": rng.choice(OWNERS), "trainer": rng.choice(SURNAMES), "syozoku": 0,
        "honsyokin": prize, "fukasyokin": prize // 20, "syutokusyokin": prize,
        "tyakukaisu": [wins, seconds, thirds, others],
        "kakoRaces": runs,
    }, sex


def frame_pair(a, b):
    return sorted((a, b))


def payouts(rng, order, frames, odds):
    """The day's dividends of one race from its first three and the win odds."""
    first, second, third = order[:3]
    def yen(value):
        return max(100, int(round(value / 10.0)) * 10)
    win = odds[first]
    place = {h: yen(100 + (odds[h] - 1) * 100 / rng.uniform(3.5, 4.5)) for h in (first, second, third)}
    pair = lambda a, b: yen(odds[a] * odds[b] * rng.uniform(25, 35))
    popularity = lambda value, scale: min(999, max(1, int(value / scale)))
    trio = sorted((first, second, third))
    umaren_yen = pair(first, second)
    wide = [(sorted((a, b)), yen(pair(a, b) / 3)) for a, b in ((first, second), (first, third), (second, third))]
    umatan_yen = yen(umaren_yen * rng.uniform(1.6, 2.2))
    trio_yen = yen(odds[first] * odds[second] * odds[third] * rng.uniform(8, 12))
    wa, wb = frame_pair(frames[first], frames[second])
    return {
        "tansyo": [[first, yen(win * 100), popularity(win, 2.0)]],
        "fukusyo": [[h, place[h], popularity(place[h], 150)] for h in (first, second, third)],
        "wakuren": [[wa, wb, yen(umaren_yen * 0.8), popularity(umaren_yen, 600)]],
        "umaren": [[*sorted((first, second)), umaren_yen, popularity(umaren_yen, 500)]],
        "wide": [[a, b, y, popularity(y, 200)] for (a, b), y in wide],
        "umatan": [[first, second, umatan_yen, popularity(umatan_yen, 700)]],
        "sanrenpuku": [[*trio, trio_yen, popularity(trio_yen, 800)]],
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


def make_day():
    rng = random.Random(SEED)
    names = Names(rng)
    race_card, results, horses = [], [], []
    serial = 0
    for code, kai, nichi, _, _ in COURSES:
        kaisai = {"year": DAY.year, "monthDay": DAY.month * 100 + DAY.day, "jyoCode": code,
                  "kai": kai, "nichi": nichi, "youbi": YOUBI}
        card_races, result_races = [], []
        baba = {"T": rng.choice(GOING_TURF), "D": rng.choice(GOING_DIRT)}
        tenko = 1 if max(baba.values()) == 1 else rng.choice([2, 3, 4])
        for number, (syubetu, jyoken, surface, preferred, hondai, grade) in enumerate(PROGRAMME, 1):
            age2 = syubetu == 11
            level = LEVEL[jyoken]
            kyori = nearest(surface, code, preferred)
            count = rng.randint(14, 18) if level <= 1 else rng.randint(10, 18)
            frames = wakus(count)
            conditions = [0] * 5
            conditions[0 if age2 else 1] = jyoken
            race = {"raceNum": number, "hondai": hondai.format(PREFIX[code]) if hondai else "",
                    "kaiji": rng.randint(20, 60) if grade else 0, "grade": grade, "syubetu": syubetu,
                    "kigo": "000", "jyuryo": 3 if age2 else (2 if level >= 4 else 4), "jyoken": conditions,
                    "kyori": kyori, "track": track_code(surface, code),
                    "startTime": 1000 + (number - 1) // 2 * 100 + (number - 1) % 2 * 30 if number < 12 else 1635}
            entries, runners = [], []
            for umaban in range(1, count + 1):
                serial += 1
                birth_year = DAY.year - (2 if age2 else rng.choice([3, 3, 4, 4, 5, 6]))
                ketto = f"{birth_year}10{serial:04d}"  # birth year first, as registration numbers run
                past = 0 if jyoken == SHINBA else (rng.randint(1, 4) if age2 else 5)
                runs = past_runs(rng, age2, level, surface, past)
                horse, sex = make_horse(rng, names, ketto, birth_year, age2, level, runs)
                horses.append(horse)
                # Weight for age: 55 kg for two-year-olds, 57 kg older, fillies and mares less.
                kinryo = (550 - (10 if sex == 2 else 0)) if age2 else (570 - (20 if sex == 2 else 0))
                if jyoken == OPEN:
                    kinryo += rng.choice([-10, 0, 0, 10])
                entries.append({"umaban": umaban, "waku": frames[umaban - 1], "ketto": ketto,
                                "bamei": horse["bamei"], "kinryo": kinryo, "jockey": rng.choice(SURNAMES)})
                runners.append((umaban, horse, rng.gauss(0, 1.0)))
            race["entries"] = entries
            card_races.append(race)

            # The race as run: the better form finishes first.
            by_form = sorted(runners, key=lambda r: r[2])
            popularity = sorted(runners, key=lambda r: r[2] + rng.gauss(0, 0.6))
            ninki = {r[0]: i + 1 for i, r in enumerate(popularity)}
            odds_table = [2.4, 4.1, 6.0, 8.3, 11.5, 15.0, 20.0, 27.0, 35.0, 45.0, 58.0, 72.0, 90.0, 110.0,
                          140.0, 170.0, 210.0, 260.0]
            odds = {h: odds_table[ninki[h] - 1] * rng.uniform(0.85, 1.15) for h in ninki}
            winner = race_time(rng, surface, code, kyori, level, age2, baba[surface], 0.0)
            times, previous = {}, winner
            for place, (umaban, _, _) in enumerate(by_form):
                previous = winner if place == 0 else previous + rng.choice([0, 1, 1, 2, 3, 4, 6])
                times[umaban] = previous
            order = [r[0] for r in by_form]
            slots = []
            for umaban in range(1, count + 1):
                place = order.index(umaban) + 1
                gap = times[umaban] - (times[order[place - 2]] if place > 1 else times[umaban])
                slots.append({"umaban": umaban, "waku": frames[umaban - 1], "ketto": entries[umaban - 1]["ketto"],
                              "bamei": entries[umaban - 1]["bamei"], "ijyo": 0,
                              "agari": [agari(rng, surface, level) + 120, agari(rng, surface, level)],
                              "time": mssd(times[umaban]), "tyakusa": "   " if place == 1 else margin(gap),
                              "tyakujun": place, "ninki": ninki[umaban]})
            result = {key: value for key, value in race.items() if key != "entries"}
            result.update({"baba": baba[surface], "tenko": tenko, "results": slots})
            result.update(payouts(rng, order, {u: frames[u - 1] for u in range(1, count + 1)}, odds))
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
