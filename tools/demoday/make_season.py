#!/usr/bin/env python3
"""Writes the descriptions of a demo season: the race days of the autumn before the demo day.

Every Saturday and Sunday from 19 September to 13 December 2026 (26 race days), two or three
of the courses that race that weekend, each day made as the demo day is (make_demoday.py):
race cards, horses with past runs, results and payouts, with the race names of the month. A
fixed seed makes every run write the same files; registration numbers run on over the season.

A handicapper of the season marks the day's special races (9R to 12R): ◎ ○ ▲ △ ☆ on the five
runners it rates highest, × on the one it rates lowest. It sees the horses' abilities as the
public does, with an error of its own; OUT/Sirusi.csv holds its marks as the program keeps them.

    make_season.py OUT [WEEKENDS]   write OUT/YYYYMMDD.json for every day, and OUT/Sirusi.csv;
                                    WEEKENDS (13) from 19 September on, for a longer season
"""

import datetime
import random
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # the modules beside this script stay without a cache

from make_demoday import PROGRAMME, dump, make_day  # noqa: E402
from meetings import meetings_on  # noqa: E402

SEED = 20260919
FIRST = datetime.date(2026, 9, 19)  # a Saturday
WEEKENDS = 13
# The courses a day's card is made for, the main ones first.
PREFERENCE = [5, 6, 8, 9, 4, 3, 7, 10, 1, 2]
PREFIX = {1: "藻岩", 2: "函館", 3: "信夫", 4: "越後", 5: "府中", 6: "", 7: "熱田", 8: "鴨川", 9: "六甲", 10: "門司"}
# The names of the day's four special races (programme races 9 to 12) by month.
NAMES = {
    1: ["{}新春特別", "{}ニューイヤーＳ", "{}初富士ステークス", "{}睦月特別"],
    2: ["{}白梅特別", "{}フェブラリー特別", "{}早春ステークス", "{}如月特別"],
    3: ["{}弥生特別", "{}マーチＳ", "{}春雷ステークス", "{}桃花特別"],
    4: ["{}卯月特別", "{}エイプリルＳ", "{}陽春ステークス", "{}桜花特別"],
    5: ["{}皐月特別", "{}メイＳ", "{}薫風ステークス", "{}若葉特別"],
    6: ["{}水無月特別", "{}ジューンＳ", "{}青嵐ステークス", "{}紫陽花特別"],
    7: ["{}文月特別", "{}ジュライＳ", "{}盛夏ステークス", "{}七夕特別"],
    8: ["{}葉月特別", "{}オーガストＳ", "{}潮騒ステークス", "{}晩夏特別"],
    9: ["{}初秋特別", "{}セプテンバーＳ", "{}白露ステークス", "{}秋分特別"],
    10: ["{}紅葉特別", "{}オクトーバーＳ", "{}秋嶺ステークス", "{}神無月特別"],
    11: ["{}錦秋特別", "{}ノベンバーＳ", "{}晩秋ステークス", "{}霜月特別"],
    12: ["{}冬至特別", "{}ウインターＳ", "{}師走ステークス", "{}歳末特別"],
}
SERIALS_PER_DAY = 1000
MARKS = ["◎", "○", "▲", "△", "☆"]
MARKED_FROM = 9  # the first race the handicapper marks
HANDICAPPER_ERROR = 0.6  # how far its view of a horse is off the horse's ability


class Handicapper:
    def __init__(self, rng):
        self.rng = rng
        self.lines = []

    def __call__(self, kaisai, race, abilities):
        if race["raceNum"] < MARKED_FROM:
            return
        view = [a + self.rng.gauss(0, HANDICAPPER_ERROR) for a in abilities]
        ranked = sorted(range(len(view)), key=lambda i: -view[i])
        marks = list(zip(ranked, MARKS)) + [(ranked[-1], "×")]
        key = (f"{kaisai['year']:04d}{kaisai['monthDay']:04d}{kaisai['jyoCode']:02d}{kaisai['kai']:02d}"
               f"{kaisai['nichi']:02d}{race['raceNum']:02d}")
        for index, mark in sorted(marks):
            entry = race["entries"][index]
            self.lines.append(f"{key},{entry['umaban']:02d},{entry['ketto']},{mark}")


def programme_of(month):
    names = NAMES[month]
    return PROGRAMME[:8] + [row[:4] + (name,) + row[5:] for row, name in zip(PROGRAMME[8:], names)]


def race_days(weekends):
    for week in range(weekends):
        saturday = FIRST + datetime.timedelta(weeks=week)
        yield saturday, 1
        yield saturday + datetime.timedelta(days=1), 2


def main(argv):
    if len(argv) not in (2, 3) or (len(argv) == 3 and not argv[2].isdigit()):
        print(__doc__, file=sys.stderr)
        return 2
    out = Path(argv[1])
    weekends = int(argv[2]) if len(argv) == 3 else WEEKENDS
    out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(SEED)
    handicapper = Handicapper(random.Random(SEED + 1))
    for index, (day, youbi) in enumerate(race_days(weekends)):
        racing = sorted((code for code, _, _ in meetings_on(day)), key=PREFERENCE.index)
        courses = racing[: rng.choice([2, 3, 3])]
        if not courses:
            continue  # no racing that weekend
        offset = index * SERIALS_PER_DAY
        description = make_day(day=day, youbi=youbi, courses=courses, seed=SEED + index,
                               programme=programme_of(day.month), prefix=PREFIX,
                               ketto_of=lambda birth_year, serial: f"{birth_year}1{offset + serial:05d}",
                               marking=handicapper)
        (out / f"{day:%Y%m%d}.json").write_text(dump(description) + "\n", encoding="utf-8")
    (out / "Sirusi.csv").write_bytes("".join(line + "\r\n" for line in handicapper.lines).encode("cp932"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
