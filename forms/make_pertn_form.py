#!/usr/bin/env python3
"""Writes forms/pertn.mfms, the source of the race form bin/pertn.mfm.

The form is laid out as a newspaper race form on B4 landscape: the race heading and the picks at
the top, the runners as columns from right to left, each with its sire, name and dam written
vertically, its connections in small type, its adjustment value and evaluation, and its last five
runs stacked below. Page n is the page for n runners. Every field is as wide, in its edit mask and
its box, as the longest value the program puts into it (byte bounds of the printed race form).

    make_pertn_form.py            write forms/pertn.mfms
    make_pertn_form.py --check    exit 1 when forms/pertn.mfms differs from what this writes
"""
import pathlib
import sys

SOURCE = pathlib.Path(__file__).resolve().parent / "pertn.mfms"

# B4 landscape in twips (567 to the centimetre).
PAGE_W, PAGE_H = 20636, 14570
MARGIN = 420
CAPTION_W = 620
COLUMN_W = 1060
RUNNERS = 18

# The rank variants of the adjustment value and the figures, in the hues of the speed index
# window's figure bands (80s green, 90s blue, 100 and up pink), dark enough to read on paper.
# Colours are 0x00BBGGRR.
RANKS = [("", 0x000000), ("G", 0x008000), ("B", 0xC06000), ("R", 0x5000D0)]

MINCHO, GOTHIC, VMINCHO, VGOTHIC = 1, 2, 3, 4


def data(name, x, y, w, h, size, mask, font=MINCHO, bold=0, align=0, color=0, vertical=False, lines=1):
    """A data field; `mask` is the longest value in bytes, as its "&" edit mask."""
    direction = " direction=1" if vertical else " lineMode=2" if lines == 1 else " lineMode=0"
    return (f"data x={x} y={y} width={w} height={h} font={font} size={size} widthPercent=100 "
            f"lineSpacing=128 charSpacing=128{direction} align={align} bold={bold} color=0x{color:06X} "
            f"definition=\"{name}\\t{'&' * mask}\"")


def text(value, x, y, w, h, size, font=GOTHIC, bold=0, align=2, color=0, vertical=False):
    direction = " direction=1" if vertical else " lineMode=2"
    return (f"text x={x} y={y} width={w} height={h} font={font} size={size} widthPercent=100 "
            f"lineSpacing=128 charSpacing=128{direction} align={align} bold={bold} color=0x{color:06X} "
            f"text=\"{value}\"")


def hline(x, y, w, pen="0x10005"):
    return f"line x={x} y={y} dx={w} dy=0 pen={pen} color=0x000000"


def vline(x, y, h, pen="0x10005"):
    return f"line x={x} y={y} dx=0 dy={h} pen={pen} color=0x000000"


def box(x, y, w, h, brush=1, color=0xF2F2F2, pen="0x10005"):
    return f"box x={x} y={y} width={w} height={h} pen={pen} brush={brush} color=0x{color:06X} bkColor=0xFFFFFF"


# The runner block, top to bottom: (caption, height). Heights in twips.
TOP = 1900
NUMBER_H = 360
PEDIGREE_H = 3300
ROWS = [
    ("性齢毛色", 200),
    ("斤量騎手", 220),
    ("調教師", 190),
    ("馬主", 190),
    ("本賞金", 190),
    ("着回数", 190),
    ("調整評価", 380),
]
RUN_ROWS = [190, 200, 320]  # date and race; course, distance, jockey, weight; position, time, figure
RUN_H = sum(RUN_ROWS) + 60
RUN_CAPTIONS = ["前走", "２走前", "３走前", "４走前", "５走前"]


def heading():
    right = PAGE_W - MARGIN
    lines = [
        box(MARGIN, MARGIN, right - MARGIN, 1300, color=0xF7F7F7, pen="0x1000A"),
        # The race: its number, name and conditions on the right, the day and start time beside.
        box(right - 1500, MARGIN + 120, 1380, 1060, color=0x303030),
        data("RaceNumber", right - 1480, MARGIN + 220, 900, 860, 300, 2, font=GOTHIC, bold=1, align=2, color=0xFFFFFF),
        text("Ｒ", right - 580, MARGIN + 480, 440, 560, 200, bold=1, color=0xFFFFFF),
        data("Hondai", right - 1600 - 10500, MARGIN + 160, 10400, 400, 120, 80, bold=1),
        data("Jyoken", right - 1600 - 10500, MARGIN + 640, 10400, 280, 100, 100, font=GOTHIC),
        data("Date", right - 1600 - 10500, MARGIN + 960, 6200, 260, 100, 60, font=GOTHIC),
        data("StartTime", right - 1600 - 3000, MARGIN + 960, 2900, 260, 100, 24, font=GOTHIC, bold=1),
        # The picks on the left, framed: the window's pairs, a few to a line.
        box(MARGIN + 100, MARGIN + 120, 6900, 1060, color=0xFFFFFF, pen="0x1000A"),
        text("買い目", MARGIN + 160, MARGIN + 180, 300, 940, 110, bold=1, vertical=True, font=VGOTHIC),
        data("Kaime", MARGIN + 560, MARGIN + 170, 6380, 960, 90, 200, font=GOTHIC, lines=5),
    ]
    return lines


def block_height():
    return NUMBER_H + PEDIGREE_H + sum(h for _, h in ROWS) + RUN_H * 5


def captions():
    """The caption column at the right edge and the horizontal rules across the runners."""
    x = PAGE_W - MARGIN - CAPTION_W
    lines = [box(x, TOP, CAPTION_W, block_height(), color=0xEDEDED)]
    y = TOP
    lines.append(text("馬番", x, y, CAPTION_W, NUMBER_H, 80, bold=1))
    y += NUMBER_H
    lines.append(text("父　馬名　母", x + 180, y + 200, 260, PEDIGREE_H - 400, 90, vertical=True, font=VGOTHIC))
    y += PEDIGREE_H
    for caption, h in ROWS:
        lines.append(text(caption, x, y, CAPTION_W, h, 60))
        y += h
    for caption in RUN_CAPTIONS:
        lines.append(text(caption, x + 180, y + 100, 260, RUN_H - 200, 90, vertical=True, font=VGOTHIC, bold=1))
        y += RUN_H
    return lines


def rules(runners):
    """Rules across the caption column and the page's runners."""
    right = PAGE_W - MARGIN
    left = right - CAPTION_W - COLUMN_W * runners
    width = right - left
    lines = []
    y = TOP
    for h in [0, NUMBER_H, PEDIGREE_H] + [h for _, h in ROWS] + [RUN_H] * 5:
        y += h
        thick = h in (0, PEDIGREE_H) or y >= TOP + block_height() - RUN_H * 5 - 1
        lines.append(hline(left, y, width, "0x1000A" if thick else "0x10005"))
    for c in range(runners + 2):
        x = right - CAPTION_W - COLUMN_W * (c - 1) if c else right
        lines.append(vline(x, TOP, block_height(), "0x1000A" if c in (0, 1, runners + 1) else "0x10005"))
    return lines


def runner(n):
    """The fields of runner n (1-based), its column counted from the right."""
    x = PAGE_W - MARGIN - CAPTION_W - COLUMN_W * n
    w = COLUMN_W
    inner = w - 40
    lines = []
    y = TOP
    lines.append(box(x, y, w, NUMBER_H, color=0x303030))
    lines.append(text(f"{n}", x, y + 20, w, NUMBER_H - 40, 150, bold=1, color=0xFFFFFF))
    y += NUMBER_H
    # Sire on the right, the name in large vertical type, the dam on the left, as the columns read.
    lines.append(data(f"Titi{n}", x + w - 220, y + 60, 200, PEDIGREE_H - 120, 80, 30, font=VMINCHO, vertical=True))
    lines.append(data(f"UmaName{n}", x + 370, y + 60, 330, PEDIGREE_H - 120, 150, 18, font=VGOTHIC, bold=1,
                      vertical=True))
    lines.append(data(f"Haha{n}", x + 20, y + 60, 200, PEDIGREE_H - 120, 80, 30, font=VMINCHO, vertical=True))
    y += PEDIGREE_H
    heights = dict(ROWS)
    lines.append(data(f"Seirei{n}", x + 20, y + 20, 500, heights["性齢毛色"] - 20, 60, 8, font=GOTHIC))
    lines.append(data(f"Keiro{n}", x + 600, y + 20, 440, heights["性齢毛色"] - 20, 60, 6))
    y += heights["性齢毛色"]
    lines.append(data(f"Kinryo{n}", x + 20, y + 20, 340, heights["斤量騎手"] - 20, 80, 4, font=GOTHIC))
    lines.append(data(f"JockyName{n}", x + 480, y + 20, 560, heights["斤量騎手"] - 20, 80, 6, align=2))
    y += heights["斤量騎手"]
    lines.append(data(f"TrainerName{n}", x + 20, y + 20, inner, heights["調教師"] - 20, 70, 10, align=2))
    y += heights["調教師"]
    lines.append(data(f"BanusiName{n}", x + 20, y + 20, inner, heights["馬主"] - 20, 70, 10, align=2))
    y += heights["馬主"]
    lines.append(data(f"Honsyokin{n}", x + 20, y + 20, inner, heights["本賞金"] - 20, 70, 7, font=GOTHIC, align=2))
    y += heights["本賞金"]
    lines.append(data(f"Tyakukaisu{n}", x + 20, y + 20, inner, heights["着回数"] - 20, 60, 15, font=GOTHIC, align=2))
    y += heights["着回数"]
    for rank, color in RANKS:
        lines.append(data(f"Tyosei{n}{rank}", x + 20, y + 40, 720, heights["調整評価"] - 60, 120, 6, font=GOTHIC,
                          bold=1, color=color))
    lines.append(data(f"Hyoka{n}", x + 750, y + 20, 290, heights["調整評価"] - 20, 140, 2, font=GOTHIC, bold=1, align=2))
    y += heights["調整評価"]
    for k in range(1, 6):
        ry = y + 30
        lines.append(data(f"KakoDate{n}{k}", x + 20, ry, inner, RUN_ROWS[0], 50, 20, font=GOTHIC))
        ry += RUN_ROWS[0]
        lines.append(data(f"KakoJyo{n}{k}", x + 20, ry, inner, RUN_ROWS[1], 55, 17))
        ry += RUN_ROWS[1]
        lines.append(data(f"KakoTyaku{n}{k}", x + 20, ry, 240, RUN_ROWS[2], 120, 2, font=GOTHIC, bold=1))
        lines.append(data(f"KakoTime{n}{k}", x + 270, ry + 70, 290, RUN_ROWS[2] - 70, 70, 4, font=GOTHIC))
        for rank, color in RANKS:
            lines.append(data(f"KakoSisu{n}{k}{rank}", x + 570, ry, 480, RUN_ROWS[2], 80, 6, font=GOTHIC, bold=1,
                              color=color))
        y += RUN_H
    return lines


def source():
    out = [
        "# The race form bin/pertn.mfm, written by forms/make_pertn_form.py: edit that and run it.",
        "form title1=\"ぺるたん出馬表\" lineStart=\"、。，．）」』ー\" lineEnd=\"（「『\" colorMode=1",
        "font number=1 trueType=1 name=\"ＭＳ 明朝\" charSet=128",
        "font number=2 trueType=1 name=\"ＭＳ ゴシック\" charSet=128",
        "font number=3 trueType=1 name=\"@ＭＳ 明朝\" charSet=128",
        "font number=4 trueType=1 name=\"@ＭＳ ゴシック\" charSet=128",
    ]
    for page in range(1, RUNNERS + 1):
        out.append("")
        out.append(f"page key=\"{page}頭\" paper=4 orientation=2 width={PAGE_W} height={PAGE_H}")
        out += heading()
        out += captions()
        for n in range(1, page + 1):
            out += runner(n)
        out += rules(page)
    return "\n".join(out) + "\n"


def main():
    text_ = source()
    if sys.argv[1:] == ["--check"]:
        if SOURCE.read_text(encoding="utf-8") != text_:
            print(f"{SOURCE} differs from what make_pertn_form.py writes", file=sys.stderr)
            return 1
        return 0
    SOURCE.write_text(text_, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
