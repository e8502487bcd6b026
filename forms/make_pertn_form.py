#!/usr/bin/env python3
"""Writes forms/pertn.mfms, the source of the race form bin/pertn.mfm.

The form is laid out as a newspaper's race form (馬柱) on B4 landscape: the race heading and the
picks at the top, the runners as columns from right to left over the rest of the page, each with
its frame and number, its sire, name and dam written vertically, its connections, its adjustment
value and evaluation, and its last five runs below. The user's mark (印) stands between the frame
and the number, where a newspaper prints its handicappers' marks. Page n is the page for n runners: its n
columns share the whole width, and the type grows with the columns up to what the rows hold.

The runner block is data: RUNNER_ROWS lists the rows from the top, each with its caption, its
height and the fields it holds; RUN_LINES lists the lines of one past run. A field is placed by
its horizontal share of the column, so a new row or line is one entry of the tables.

Every field is as wide, in its edit mask, as the longest value the program puts into it (byte
bounds of the printed race form).

    make_pertn_form.py            write forms/pertn.mfms
    make_pertn_form.py --check    exit 1 when forms/pertn.mfms differs from what this writes
"""
import pathlib
import sys
from dataclasses import dataclass, field

SOURCE = pathlib.Path(__file__).resolve().parent / "pertn.mfms"

# B4 landscape in twips (567 to the centimetre).
PAGE_W, PAGE_H = 20636, 14570
MARGIN = 420
RUNNERS = 18

HEADING_H = 1240
GRID_TOP = MARGIN + HEADING_H + 80
GRID_BOTTOM = PAGE_H - MARGIN
CAPTION_W = 520
# The column of an 18-runner page, which the sizes below are given for; wider columns scale them,
# up to MAX_SCALE.
BASE_COLUMN = (PAGE_W - 2 * MARGIN - CAPTION_W) // RUNNERS
MAX_SCALE = 1.6
# The widest a runner's texts spread: a wider column (a page of a few runners) keeps them in the
# middle, the frame and the rules across the whole of it.
MAX_CONTENT = round(BASE_COLUMN * MAX_SCALE * 1.2)
PAD = 50  # twips between a column's rule and its texts

MINCHO, GOTHIC, VMINCHO, VGOTHIC = 1, 2, 3, 4

# The speed index window's figure bands in hues dark enough to read on paper, and told apart
# without colour too: 80s in plain type, 90s bold, 100 and up bold and underlined (a 0.5 mm rule).
# 0x00BBGGRR.
RANKS = [("", 0x000000, 0, 0), ("G", 0x007000, 0, 0), ("B", 0xC05000, 1, 0), ("R", 0x3000D0, 1, 7)]

# The frames' colours, and the colour their numbers stand out in.
FRAMES = {1: (0x000000, 0x000000), 2: (0x000000, 0xFFFFFF), 3: (0x2020E0, 0xFFFFFF), 4: (0xD06010, 0xFFFFFF),
          5: (0x00D8FF, 0x000000), 6: (0x309020, 0xFFFFFF), 7: (0x1080F0, 0x000000), 8: (0xB070F0, 0x000000)}


@dataclass
class Field:
    """A data field in a row: its name prefix, the share of the column it starts at and takes, its
    size (tenths of a point at the 18-runner column) and the longest value in bytes."""
    name: str
    start: float
    width: float
    size: int
    mask: int
    font: int = MINCHO
    bold: int = 0
    align: int = 0
    color: int = 0
    top: int = 0  # twips below the row's top
    ranked: bool = False


@dataclass
class Row:
    caption: str
    height: int
    fields: list = field(default_factory=list)
    rule: str = "0x10005"


RUNNER_ROWS = [
    Row("性齢", 210, [Field("Seirei", 0, 0.5, 80, 8, GOTHIC, bold=1),
                      Field("Keiro", 0.5, 0.5, 70, 6, align=1)]),
    Row("騎手", 250, [Field("Kinryo", 0, 0.36, 90, 4, GOTHIC, bold=1),
                      Field("Norikae", 0.34, 0.16, 70, 2, GOTHIC, bold=1, color=0x2020C0, top=20),
                      Field("JockyName", 0.48, 0.52, 85, 6, align=1)]),
    Row("調教師", 210, [Field("TrainerName", 0, 1, 75, 10, align=2)]),
    Row("馬主", 210, [Field("BanusiName", 0, 1, 70, 10, align=2)]),
    Row("賞金", 210, [Field("Honsyokin", 0, 0.55, 70, 7, GOTHIC),
                      Field("Kankaku", 0.5, 0.5, 70, 8, GOTHIC, bold=1, align=1)]),
    Row("成績", 210, [Field("Tyakukaisu", 0, 1, 75, 15, GOTHIC, align=2)]),
    Row("調整\\r\\n評価", 430, [Field("Tyosei", 0, 0.62, 150, 6, GOTHIC, bold=1, top=50, ranked=True),
                      Field("Hyoka", 0.6, 0.4, 170, 2, GOTHIC, bold=1, align=1, top=30)], rule="0x1000A"),
]

# The lines of one past run, top to bottom: (height, fields).
RUN_LINES = [
    (175, [Field("KakoDay", 0, 0.65, 65, 8, GOTHIC), Field("KakoBaba", 0.65, 0.35, 65, 4, GOTHIC, align=1)]),
    (175, [Field("KakoCourse", 0, 0.7, 70, 10, GOTHIC, bold=1), Field("KakoTosu", 0.7, 0.3, 65, 4, GOTHIC, align=1)]),
    (175, [Field("KakoClass", 0, 0.72, 65, 12, GOTHIC), Field("KakoNinki", 0.7, 0.3, 65, 4, GOTHIC, align=1)]),
    (380, [Field("KakoTyaku", 0, 0.4, 170, 2, GOTHIC, bold=1, top=10),
           Field("KakoSisu", 0.4, 0.6, 140, 6, GOTHIC, align=1, top=40, ranked=True)]),
    (175, [Field("KakoKyori", 0, 0.55, 65, 6, GOTHIC), Field("KakoSoha", 0.45, 0.55, 70, 6, GOTHIC, bold=1, align=1)]),
    (175, [Field("KakoJockey", 0, 0.72, 65, 11), Field("KakoAgari", 0.72, 0.28, 65, 4, GOTHIC, align=1)]),
]
RUN_CAPTIONS = ["前走", "２走前", "３走前", "４走前", "５走前"]

FRAME_H = 300
SIRUSI_H = 280
NUMBER_H = 420
PEDIGREE_H = 3300
RUN_H = (GRID_BOTTOM - GRID_TOP - FRAME_H - SIRUSI_H - NUMBER_H - PEDIGREE_H - sum(r.height for r in RUNNER_ROWS)) // 5
# Where each part of the runner block starts in row_tops().
FRAME, SIRUSI, NUMBER, PEDIGREE, ROWS = range(5)
RUNS = ROWS + len(RUNNER_ROWS)


def data(name, x, y, w, h, size, mask, font=MINCHO, bold=0, align=0, color=0, vertical=False, lines=1,
         width_percent=100, underline=0):
    """A data field; `mask` is the longest value in bytes, as its "&" edit mask. A single line is
    laid out in its width and half a character more: a right-aligned or centred line gets its
    width less that, so that it ends or centres inside the box."""
    if lines == 1 and not vertical and align in (1, 2):
        w -= size * width_percent // 100 // (1 if align == 1 else 2)
    direction = " direction=1" if vertical else " lineMode=2" if lines == 1 else " lineMode=0"
    decoration = f" underline={underline} underlineGap=50" if underline else ""
    return (f"data x={x} y={y} width={w} height={h} font={font} size={size} widthPercent={width_percent} "
            f"lineSpacing=128 charSpacing=128{direction} align={align} bold={bold} color=0x{color:06X}{decoration} "
            f"definition=\"{name}\\t{'&' * mask}\"")


def text(value, x, y, w, h, size, font=GOTHIC, bold=0, align=2, color=0, vertical=False):
    """A fixed text; a horizontal one of several lines breaks at CR LF."""
    direction = " direction=1" if vertical else " lineMode=0" if "\\r\\n" in value else " lineMode=2"
    if not vertical and align in (1, 2) and "\\r\\n" not in value:
        w -= size // (1 if align == 1 else 2)
    return (f"text x={x} y={y} width={w} height={h} font={font} size={size} widthPercent=100 "
            f"lineSpacing=128 charSpacing=128{direction} align={align} bold={bold} color=0x{color:06X} "
            f"text=\"{value}\"")


def hline(x, y, w, pen="0x10005"):
    return f"line x={x} y={y} dx={w} dy=0 pen={pen} color=0x000000"


def vline(x, y, h, pen="0x10005"):
    return f"line x={x} y={y} dx=0 dy={h} pen={pen} color=0x000000"


def box(x, y, w, h, brush=1, color=0xF2F2F2, pen="0x10005"):
    return f"box x={x} y={y} width={w} height={h} pen={pen} brush={brush} color=0x{color:06X} bkColor=0xFFFFFF"


@dataclass
class Columns:
    """The runner columns of a page: column n (1-based) from the right."""
    runners: int

    @property
    def right(self):
        return PAGE_W - MARGIN - CAPTION_W

    @property
    def left(self):
        return MARGIN

    def edge(self, c):
        """The right edge of column c + 1, c from 0 to runners."""
        return self.right - (self.right - self.left) * c // self.runners

    def x(self, n):
        """The left edge of runner n's column."""
        return self.edge(n)

    def width(self, n):
        return self.edge(n - 1) - self.edge(n)

    def content(self, n):
        """The left edge and width of what runner n's column holds."""
        width = min(self.width(n), MAX_CONTENT)
        return self.x(n) + (self.width(n) - width) // 2, width

    @property
    def scale(self):
        return min(self.width(self.runners) / BASE_COLUMN, MAX_SCALE)


def scaled(size, scale, height):
    """A size grown with the column, never taller than its line holds."""
    return min(round(size * scale), height * 46 // 100)


def placed(f, name, n, y, height, cols):
    """The data objects of a field named `name` in runner n's column, in a row at y: one, or one
    for each rank of a ranked field."""
    left, width = cols.content(n)
    x = left + PAD
    inner = width - 2 * PAD
    size = scaled(f.size, cols.scale, height - f.top)
    ranks = RANKS if f.ranked else [("", f.color, f.bold, 0)]
    return [data(name + rank, x + round(inner * f.start), y + f.top + 10, round(inner * f.width),
                 height - f.top - 10, size, f.mask, f.font, bold=bold, align=f.align, color=color,
                 underline=underline)
            for rank, color, bold, underline in ranks]


def heading():
    right = PAGE_W - MARGIN
    top = MARGIN
    return [
        box(MARGIN, top, right - MARGIN, HEADING_H, color=0xF7F7F7, pen="0x1000A"),
        # The race: its course and number on the right, its name and conditions, the day and start time.
        box(right - 1700, top + 90, 1600, HEADING_H - 180, color=0x303030),
        data("JyoName", right - 1680, top + 140, 1560, 280, 120, 8, GOTHIC, bold=1, align=2, color=0xFFFFFF),
        data("RaceNumber", right - 1680, top + 420, 1060, 700, 300, 2, GOTHIC, bold=1, align=2, color=0xFFFFFF),
        text("Ｒ", right - 640, top + 640, 500, 460, 200, bold=1, color=0xFFFFFF),
        data("Hondai", right - 1800 - 10400, top + 130, 10300, 400, 150, 80, bold=1),
        data("Jyoken", right - 1800 - 10400, top + 580, 10300, 280, 110, 100, GOTHIC),
        data("Date", right - 1800 - 10400, top + 900, 6600, 260, 110, 60, GOTHIC),
        data("StartTime", right - 1800 - 3200, top + 900, 3100, 260, 110, 24, GOTHIC, bold=1, align=1),
        # The picks on the left, framed: the window's pairs, a few to a line.
        box(MARGIN + 100, top + 90, 6900, HEADING_H - 180, color=0xFFFFFF, pen="0x1000A"),
        text("買い目", MARGIN + 170, top + 150, 300, HEADING_H - 300, 110, bold=1, vertical=True, font=VGOTHIC),
        data("Kaime", MARGIN + 560, top + 150, 6380, HEADING_H - 280, 100, 200, GOTHIC, lines=5),
    ]


def row_tops():
    """The top of every part of the runner block: frame, mark, number, pedigree, the rows, the runs."""
    tops = [GRID_TOP, GRID_TOP + FRAME_H, GRID_TOP + FRAME_H + SIRUSI_H, GRID_TOP + FRAME_H + SIRUSI_H + NUMBER_H]
    y = tops[-1] + PEDIGREE_H
    for r in RUNNER_ROWS:
        tops.append(y)
        y += r.height
    for _ in RUN_CAPTIONS:
        tops.append(y)
        y += RUN_H
    tops.append(y)
    return tops


def captions():
    """The caption column at the right edge."""
    x = PAGE_W - MARGIN - CAPTION_W
    tops = row_tops()
    lines = [box(x, GRID_TOP, CAPTION_W, tops[-1] - GRID_TOP, color=0xEDEDED)]
    lines.append(text("枠", x, tops[FRAME] + 40, CAPTION_W, FRAME_H - 40, 90, bold=1))
    lines.append(text("印", x, tops[SIRUSI] + 40, CAPTION_W, SIRUSI_H - 40, 90, bold=1))
    lines.append(text("馬番", x, tops[NUMBER] + 90, CAPTION_W, NUMBER_H - 90, 90, bold=1))
    lines.append(text("父　馬名　母（母の父）", x + 160, tops[PEDIGREE] + 200, 260, PEDIGREE_H - 400, 90, vertical=True,
                      font=VGOTHIC))
    for r, top in zip(RUNNER_ROWS, tops[ROWS:]):
        lines.append(text(r.caption, x, top + 30, CAPTION_W, r.height - 30, 65))
    for caption, top in zip(RUN_CAPTIONS, tops[RUNS:]):
        lines.append(text(caption, x + 150, top + 200, 260, RUN_H - 400, 100, vertical=True, font=VGOTHIC, bold=1))
    return lines


def rules(cols):
    """Rules across the caption column and the page's runners, and between the columns: heavy
    ones around the grid and its parts, lighter ones between the past runs, thin ones elsewhere."""
    right = PAGE_W - MARGIN
    tops = row_tops()
    runs = tops[RUNS:-1]
    heavy = {tops[FRAME], tops[PEDIGREE], tops[ROWS], runs[0], tops[-1]}
    lines = [hline(MARGIN, y, right - MARGIN, "0x1000A" if y in heavy else "0x10008" if y in runs else "0x10005")
             for y in tops]
    for c in range(cols.runners + 1):
        pen = "0x1000A" if c in (0, cols.runners) else "0x10005"
        lines.append(vline(cols.edge(c), GRID_TOP, tops[-1] - GRID_TOP, pen))
    lines.append(vline(right, GRID_TOP, tops[-1] - GRID_TOP, "0x1000A"))
    return lines


def frame(n, cols):
    """The frame of runner n: a block in its colour with its number, one variant per frame."""
    x, w = cols.content(n)
    y = GRID_TOP
    # The block's ink is about two thirds of its em high and as wide as its em: an em as high as
    # the row, stretched across the column (a full-width character is one em wide).
    size = FRAME_H // 2
    stretch = max(100, (w - 2 * PAD) * 100 * 9 // (size * 2 * 10))
    lines = []
    for f, (color, number) in FRAMES.items():
        lines.append(data(f"WakuBox{n}F{f}", x + PAD, y + 50, w - 2 * PAD, FRAME_H - 50, size, 2, GOTHIC, align=2,
                          color=color, width_percent=stretch))
        lines.append(data(f"Waku{n}F{f}", x, y + 105, w, FRAME_H - 105, 110, 1, GOTHIC, bold=1, align=2,
                          color=number))
    return lines


def runner(n, cols):
    """The fields of runner n (1-based), its column counted from the right."""
    x, w = cols.content(n)
    s = cols.scale
    tops = row_tops()
    lines = frame(n, cols)
    lines.append(data(f"Sirusi{n}", x, tops[SIRUSI] + 20, w, SIRUSI_H - 20, scaled(180, s, SIRUSI_H - 20), 2, GOTHIC,
                      bold=1, align=2))
    lines.append(text(f"{n}", x, tops[NUMBER] + 30, w, NUMBER_H - 30, scaled(200, s, NUMBER_H - 30), bold=1))
    # Sire on the right, the name in large vertical type, the dam on the left with her sire below.
    y = tops[PEDIGREE] + 70
    h = PEDIGREE_H - 140
    strip = round(240 * min(s, 1.3))
    name_w = round(440 * min(s, 1.3))
    # Each name in its strip on one line: the horse's nine characters, the sire's and dam's ten
    # (longer ones go on in a second line), the dam's sire's nine in their parentheses.
    name_size = min(round(150 * s), (h - 200) // 9 // 2)
    dam_h = h * 52 // 100
    pedigree_size = min(round(80 * s), h // 12 // 2, dam_h // 10 // 2)
    middle = x + w // 2
    lines.append(data(f"Titi{n}", x + w - PAD - strip, y, strip, h, pedigree_size, 30, VMINCHO, vertical=True))
    lines.append(data(f"UmaName{n}", middle - name_w // 2, y, name_w, h - 200, name_size, 18, VGOTHIC, bold=1,
                      vertical=True))
    lines.append(data(f"Haha{n}", x + PAD, y, strip, dam_h, pedigree_size, 30, VMINCHO, vertical=True))
    lines.append(data(f"HahaTiti{n}", x + PAD, y + dam_h, strip, h - dam_h,
                      min(round(70 * s), (h - dam_h) // 11 // 2), 34, VMINCHO, vertical=True))
    lines.append(data(f"Syozoku{n}", x + PAD + strip, tops[ROWS] - 200, w - 2 * (PAD + strip), 180,
                      scaled(65, s, 180), 28, GOTHIC, align=2))
    for r, top in zip(RUNNER_ROWS, tops[ROWS:]):
        for f in r.fields:
            lines += placed(f, f"{f.name}{n}", n, top, r.height, cols)
    for k, top in enumerate(tops[RUNS:-1], start=1):
        y = top + 20
        for height, fields in RUN_LINES:
            for f in fields:
                lines += placed(f, f"{f.name}{n}{k}", n, y, height, cols)
            y += height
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
        cols = Columns(page)
        out.append("")
        out.append(f"page key=\"{page}頭\" paper=4 orientation=2 width={PAGE_W} height={PAGE_H}")
        out += heading()
        out += captions()
        for n in range(1, page + 1):
            out += runner(n, cols)
        out += rules(cols)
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
