#include "engine/text/TextLayout.h"
#include "engine/text/GlyphTurn.h"
#include "platform/sjis/Sjis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mltext;

namespace {

// Fixed metrics: single-byte characters 1600 units wide, double-byte 3200, every cell 3200 high
// (a 10 point font: 32 × 100 units). At 720 dpi and scale 100 one pixel is 32 units, so a
// single-byte cell is 50 pixels and a double-byte cell 100.
class FixedMeasure : public CharMeasure {
public:
    CharExtent extent(CharCode code) const override { return {code > 0xFF ? 3200 : 1600, 3200}; }
};

constexpr DeviceScale kDevice{100, 720};
constexpr std::int64_t kUnit = 1000;  // thousandths per unit
constexpr std::int64_t kSingle = 1600 * kUnit;
constexpr std::int64_t kDouble = 3200 * kUnit;

QByteArray cp932(const char* utf8)
{
    return sjis::fromUnicode(QString::fromUtf8(utf8));
}

TextParams params10pt()
{
    TextParams p;
    p.size = 100;
    return p;
}

TextBox wideBox(std::int64_t width = 100 * kDouble, std::int64_t height = 100 * kDouble)
{
    return TextBox{QPoint(10, 20), width, height};
}

TextLayout layOut(const QByteArray& text, const TextParams& p, const TextBox& box, const BreakLists& lists = {})
{
    return layoutText(text, p, box, lists, FixedMeasure(), kDevice);
}

// The characters of every line, decoded, in drawing order.
std::vector<QString> lineTexts(const QByteArray& text, const TextLayout& layout)
{
    std::vector<QString> lines;
    for (const LaidLine& line : layout.lines) {
        QByteArray bytes;
        for (int i = line.first; i < line.first + line.count; ++i)
            bytes += text.mid(layout.chars[std::size_t(i)].offset, layout.chars[std::size_t(i)].length);
        lines.push_back(sjis::toUnicode(bytes));
    }
    return lines;
}

std::vector<QString> strings(std::initializer_list<const char*> utf8)
{
    std::vector<QString> result;
    for (const char* s : utf8)
        result.push_back(QString::fromUtf8(s));
    return result;
}

std::vector<int> xs(const TextLayout& layout, int line)
{
    std::vector<int> result;
    const LaidLine& l = layout.lines.at(std::size_t(line));
    for (int i = l.first; i < l.first + l.count; ++i)
        result.push_back(layout.chars[std::size_t(i)].position.x());
    return result;
}

std::vector<int> ys(const TextLayout& layout, int line)
{
    std::vector<int> result;
    const LaidLine& l = layout.lines.at(std::size_t(line));
    for (int i = l.first; i < l.first + l.count; ++i)
        result.push_back(layout.chars[std::size_t(i)].position.y());
    return result;
}

TEST(MeasureSpaceTest, ConvertsInTheLayoutsIntegerSteps)
{
    // 1440 twips at a 600 dpi reference (pixel size 144000 / 600 = 240):
    // 1440 × 100000 / 240 / 600 × 23040 = 1000 × 23040 thousandths, one inch.
    EXPECT_EQ(twipsToSpace(1440, 600, 240), 23040000);
    // 100 twips: 10000000 / 240 = 41666, / 600 = 69, × 23040 = 1589760 (the steps truncate).
    EXPECT_EQ(twipsToSpace(100, 600, 240), 1589760);
    EXPECT_EQ(twipsToSpace(1440, 0, 240), 0);
    // One inch at 600 dpi, scale 100: 100 × (600 × 230400 / 23040) / 1000 = 600.
    EXPECT_EQ(spaceToDevice(23040000, {100, 600}), 600);
    // Scale 150: 150 × 6000 / 1000 = 900.
    EXPECT_EQ(spaceToDevice(23040000, {150, 600}), 900);
    // 1600 units at 720 dpi: 720 × 16000 / 23040 = 500, × 100 / 1000 = 50.
    EXPECT_EQ(spaceToDevice(kSingle, kDevice), 50);
}

TEST(TextLayoutTest, ParagraphsWithPositiveIndentBothStartIndented)
{
    TextParams p = params10pt();
    p.indent = 2;  // 2 points = 640 units = 20 pixels
    const QByteArray text = "ABC\r\nDEF";
    const TextLayout layout = layOut(text, p, wideBox());
    ASSERT_EQ(lineTexts(text, layout), strings({"ABC", "DEF"}));
    // Line 2 one pitch down: 3200 units = 100 pixels.
    EXPECT_EQ(xs(layout, 0), (std::vector<int>{30, 80, 130}));
    EXPECT_EQ(xs(layout, 1), (std::vector<int>{30, 80, 130}));
    EXPECT_EQ(layout.lines[0].box.top(), 20);
    EXPECT_EQ(layout.lines[1].box.top(), 120);
    EXPECT_TRUE(layout.lines[1].paragraphStart);
}

TEST(TextLayoutTest, NegativeIndentShiftsTheFollowingLinesOnly)
{
    TextParams p = params10pt();
    p.indent = -5;  // 1600 units, one single-byte cell = 50 pixels
    const QByteArray text = "ABCDEFG";
    // Four cells per line: the first line holds 4, the others 3 after the indent.
    const TextLayout layout = layOut(text, p, wideBox(4 * kSingle));
    ASSERT_EQ(lineTexts(text, layout), strings({"ABCD", "EFG"}));
    EXPECT_EQ(xs(layout, 0).front(), 10);
    EXPECT_EQ(xs(layout, 1).front(), 60);
}

struct BreakCase {
    const char* name;
    const char* text;
    std::int64_t width;
    bool breakRules;
    bool justify;
    std::vector<const char*> lines;
};

class LineBreakTest : public ::testing::TestWithParam<BreakCase> { };

TEST_P(LineBreakTest, BreaksWhereTheRulesSay)
{
    const BreakCase& c = GetParam();
    TextParams p = params10pt();
    p.breakRules = c.breakRules;
    p.justify = c.justify;
    const QByteArray text = cp932(c.text);
    const QByteArray lineStart = cp932("。、）");
    const QByteArray lineEnd = cp932("（");
    const TextLayout layout = layOut(text, p, wideBox(c.width), {lineStart, lineEnd});
    std::vector<QString> expected;
    for (const char* l : c.lines)
        expected.push_back(QString::fromUtf8(l));
    EXPECT_EQ(lineTexts(text, layout), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakTest,
    ::testing::Values(
        // Three cells: "う" fills the line exactly (9600 ≥ 9600 and still fits), "。" would start the next.
        BreakCase{"PeriodAlone", "あいう。", 3 * kDouble, false, false, {"あいう", "。"}},
        BreakCase{"PeriodKeptOff", "あいう。", 3 * kDouble, true, false, {"あいう。"}},
        // "（" may not end a line: the break moves one later and takes "え" along.
        BreakCase{"OpeningKept", "あい（えお", 3 * kDouble, true, false, {"あい（え", "お"}},
        // Five cells: "AB CD" fills them; "D|E" splits a word, which goes whole to the next line,
        // and the justified line loses its trailing space.
        BreakCase{"WordWrapped", "AB CDEF", 5 * kSingle, false, true, {"AB", "CDEF"}},
        BreakCase{"WordSplitWithoutJustify", "AB CDEF", 5 * kSingle, false, false, {"AB CD", "EF"}},
        // A word longer than the line starts the line and is split.
        BreakCase{"LongWordSplit", "ABCDEFGH", 5 * kSingle, false, true, {"ABCDE", "FGH"}},
        // A hyphen ends a word: "AB-C|DE" moves back to "C", after the hyphen.
        BreakCase{"HyphenBreaks", "AB-CDE", 4 * kSingle, false, true, {"AB-", "CDE"}},
        // Japanese text is not wrapped by words.
        BreakCase{"JapaneseNotWordWrapped", "日本語です", 2 * kDouble, false, true, {"日本", "語で", "す"}},
        // 6 × 1600 = 9600 for "Hello ", "世" reaches 12800 and "界" 16000 = the line (stays);
        // "。" may not start a line and is kept as well.
        BreakCase{"MixedWithPeriod", "Hello 世界。", 10 * kSingle, true, true, {"Hello 世界。"}},
        // A lone LF ends the text; CR LF only ends a paragraph; a CR at a line start is an empty line.
        BreakCase{"LoneLineFeedEnds", "AB\nCD", 100 * kDouble, false, false, {"AB"}},
        BreakCase{"CrLfContinues", "AB\r\nCD", 100 * kDouble, false, false, {"AB", "CD"}},
        BreakCase{"EmptyParagraph", "AB\r\n\r\nCD", 100 * kDouble, false, false, {"AB", "", "CD"}},
        // A line that fills up just before its CR LF does not add an empty line.
        BreakCase{"FullBeforeBreak", "ABC\r\nD", 3 * kSingle, false, false, {"ABC", "D"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, MixedTextWithSpacingBreaksAndPlacesByHand)
{
    TextParams p = params10pt();
    p.charSpacing = 1;  // s = 320 units
    const QByteArray text = cp932("日本語ABC漢字");
    // Available 10000 units.
    // Line 1: 日 E = 3200; 本 E = 6400 + s·1 = 6720 (+ s = 7040) fits; 語 E = 9600 + s·2 = 10240 > 10000:
    // 語 starts the next line.
    // Line 2: 語 3200; A 4800 + 320 = 5120; B 6400 + 640 = 7040; C 8000 + 960 = 8960 (+ s = 9280 < 10000);
    // 漢 11200 + 1280 = 12480 > 10000: next line.
    const TextLayout layout = layOut(text, p, wideBox(10000 * kUnit));
    ASSERT_EQ(lineTexts(text, layout), strings({"日本", "語ABC", "漢字"}));
    // Offsets on line 2: 語 0; A 3200 + 320 = 3520 units = 110 pixels; B 3520 + 1600 + 320 = 5440 = 170;
    // C 5440 + 1920 = 7360 = 230; plus the box's x of 10.
    EXPECT_EQ(xs(layout, 1), (std::vector<int>{10, 120, 180, 240}));
    // Line 3 two pitches of 3200 units (100 pixels) below the box's y of 20.
    EXPECT_EQ(ys(layout, 2), (std::vector<int>{220, 220}));
}

TEST(TextLayoutTest, DirectionTwoReversesTheCharactersOfALine)
{
    TextParams p = params10pt();
    p.direction = 2;
    const QByteArray text = cp932("AB漢");
    const TextLayout layout = layOut(text, p, wideBox());
    // The double-byte character stays whole and comes first.
    ASSERT_EQ(lineTexts(text, layout), strings({"漢BA"}));
    EXPECT_EQ(xs(layout, 0), (std::vector<int>{10, 110, 160}));
}

TEST(TextLayoutTest, AlignmentThreeTouchesBothEnds)
{
    TextParams p = params10pt();
    p.align = 3;
    const QByteArray text = "ABC";
    // Box 9600 units, text 4800: gap (9600 − 4800) / 2 = 2400; C at 2 × (1600 + 2400) = 8000 units = 250 px.
    const TextLayout layout = layOut(text, p, wideBox(6 * kSingle));
    EXPECT_EQ(xs(layout, 0), (std::vector<int>{10, 135, 260}));
    const LaidChar& last = layout.chars.back();
    EXPECT_EQ(last.position.x() + last.advance, 10 + 300);
    EXPECT_EQ(layout.lines[0].box.left(), 10);
    EXPECT_EQ(layout.lines[0].box.right() + 1, 310);
}

struct AlignCase {
    int align;
    int firstX;
};

class AlignmentTest : public ::testing::TestWithParam<AlignCase> { };

TEST_P(AlignmentTest, PutsTheFreeSpaceWhereTheAlignmentSays)
{
    TextParams p = params10pt();
    p.align = GetParam().align;
    // Box 6 cells, "AB" 2 cells: 4 cells = 200 pixels free.
    const TextLayout layout = layOut("AB", p, wideBox(6 * kSingle));
    EXPECT_EQ(xs(layout, 0).front(), GetParam().firstX);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlignmentTest,
                         ::testing::Values(AlignCase{0, 10}, AlignCase{1, 10 + 200}, AlignCase{2, 10 + 100},
                                           AlignCase{3, 10}),
                         [](const auto& info) { return "align" + std::to_string(info.param.align); });

TEST(TextLayoutTest, JustifiedLinesSpreadExceptTheParagraphsLast)
{
    TextParams p = params10pt();
    p.justify = true;
    const QByteArray text = "AB CDEF GH";
    // Five cells: "AB " (trailing space dropped) spreads to both ends; "CDEF " likewise; "GH" ends the
    // paragraph and keeps the record's start alignment.
    const TextLayout layout = layOut(text, p, wideBox(5 * kSingle));
    ASSERT_EQ(lineTexts(text, layout), strings({"AB", "CDEF", "GH"}));
    // "AB": gap 8000 − 3200 = 4800 units = 150 px, B at 10 + 200.
    EXPECT_EQ(xs(layout, 0), (std::vector<int>{10, 210}));
    EXPECT_EQ(xs(layout, 2), (std::vector<int>{10, 60}));
}

struct VerticalCase {
    const char* name;
    bool verticalFace;
    bool halfPitch;
    std::vector<int> ys;
};

class VerticalSpacingTest : public ::testing::TestWithParam<VerticalCase> { };

TEST_P(VerticalSpacingTest, HalfWidthCharactersTakeHalfTheSpacingUnderFlag91)
{
    const VerticalCase& c = GetParam();
    TextParams p = params10pt();
    p.direction = 1;
    p.charSpacing = 2;  // 640 units
    p.verticalFace = c.verticalFace;
    p.halfPitch = c.halfPitch;
    const TextLayout layout = layOut(cp932("AB漢"), p, wideBox(10 * kDouble, 10 * kDouble));
    EXPECT_EQ(layout.verticalActive, c.verticalFace);
    EXPECT_EQ(ys(layout, 0), c.ys);
}

INSTANTIATE_TEST_SUITE_P(Cases, VerticalSpacingTest,
                         ::testing::Values(
                             // Vertical measuring, every cell 3200 high. Half spacing: B at 3200 + 320 = 3520 units =
                             // 110 px, 漢 at 3520 + 3200 + 320 = 7040 = 220 px.
                             VerticalCase{"HalfSpacing", true, true, {20, 130, 240}},
                             // Full spacing: 3200 + 640 = 3840 = 120 px, 7680 = 240 px.
                             VerticalCase{"FullSpacing", true, false, {20, 140, 260}},
                             // Without the vertical face the flag does nothing.
                             VerticalCase{"NoVerticalFace", false, true, {20, 140, 260}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, VerticalLinesStartAtTheRightAndAdvanceLeftwards)
{
    TextParams p = params10pt();
    p.direction = 1;
    const QByteArray text = cp932("漢字\r\nかな");
    // Box 1000 px wide: the first column at 1000 − 100 (one full cell); the next one vertical pitch
    // (3200 units = 100 px) to the left.
    const TextLayout layout = layOut(text, p, wideBox(1000 * 32 * kUnit, 10 * kDouble));
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.chars[0].position, QPoint(10 + 900, 20));
    EXPECT_EQ(layout.chars[1].position, QPoint(10 + 900, 120));
    EXPECT_EQ(layout.chars[2].position.x(), 10 + 800);
}

TEST(TextLayoutTest, LineModeOneStartsAtTheBottomAndGoesUp)
{
    TextParams p = params10pt();
    p.lineMode = 1;
    // Box height 500 px: the first line at 500 − 100, the next one 100 above.
    const TextLayout layout = layOut("A\r\nB", p, wideBox(10 * kDouble, 5 * kDouble));
    EXPECT_EQ(layout.chars[0].position, QPoint(10, 20 + 400));
    EXPECT_EQ(layout.chars[1].position, QPoint(10, 20 + 300));
}

TEST(TextLayoutTest, LineModeTwoDrawsOnlyOneLineWithoutBreaks)
{
    TextParams p = params10pt();
    p.lineMode = 2;
    const QByteArray text = "AB\r\nCD\nEF";
    const TextLayout layout = layOut(text, p, wideBox());
    EXPECT_EQ(lineTexts(text, layout), strings({"ABCDEF"}));
}

TEST(TextLayoutTest, ColumnsFillSideBySide)
{
    TextParams p = params10pt();
    p.columns = 2;
    p.columnGap = 10;  // 3200 units = 100 px
    // Box 2 lines high (1 × 3200 + 3200 ≤ 6400, the third would need 9600), two columns of
    // (24000 − 3200) / 2 = 10400 units = 325 px.
    const TextLayout layout = layOut("A\r\nB\r\nC\r\nD\r\nE", p, wideBox(24000 * kUnit, 2 * kDouble));
    ASSERT_EQ(layout.lines.size(), 4u);  // E finds no column left
    EXPECT_EQ(layout.chars[0].position, QPoint(10, 20));
    EXPECT_EQ(layout.chars[1].position, QPoint(10, 120));
    // The second column 10400 + 3200 units = 425 px to the right.
    EXPECT_EQ(layout.chars[2].position, QPoint(10 + 425, 20));
    EXPECT_EQ(layout.chars[3].position, QPoint(10 + 425, 120));
}

TEST(TextLayoutTest, StopsAtAThousandLines)
{
    TextParams p = params10pt();
    QByteArray empties;
    for (int i = 0; i < 1500; ++i)
        empties += "\r\n";
    EXPECT_EQ(layOut(empties, p, wideBox()).lines.size(), std::size_t(kMaxLines));
    // One character per line.
    const QByteArray letters(1200, 'A');
    const TextLayout layout = layOut(letters, p, wideBox(kSingle));
    EXPECT_EQ(layout.lines.size(), std::size_t(kMaxLines));
    EXPECT_EQ(layout.chars.size(), std::size_t(kMaxLines));
}

TEST(TextLayoutTest, EveryLineHoldsAtLeastOneCharacter)
{
    TextParams p = params10pt();
    const QByteArray text = cp932("漢字");
    // A box narrower than one character.
    EXPECT_EQ(lineTexts(text, layOut(text, p, wideBox(kSingle))), strings({"漢", "字"}));
}

struct TurnCase {
    const char* name;
    HalfCell half;
    int tenths;
    bool doubleByte;
    TurnOffset expected;
};

class GlyphTurnTest : public ::testing::TestWithParam<TurnCase> { };

TEST_P(GlyphTurnTest, KeepsTheCellCentreInPlace)
{
    const TurnCase& c = GetParam();
    const TurnOffset o = glyphTurnOffset(c.half, c.tenths, c.doubleByte);
    // The constants are the nominal diagonals to a tenth of a degree.
    EXPECT_NEAR(double(o.dx), double(c.expected.dx), 3.0);
    EXPECT_NEAR(double(o.dy), double(c.expected.dy), 3.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlyphTurnTest,
                         ::testing::Values(
                             // A 2000 × 3000 cell turned 90° counter-clockwise about its top left puts its centre
                             // (1000, 1500) at (1500, −1000); moving it back takes (−500, 2500).
                             TurnCase{"SingleByte90", {1000, 1500}, 900, false, {-500, 2500}},
                             // Turned 180°: the centre lands at (−1000, −1500), the offset is (2000, 3000).
                             TurnCase{"SingleByte180", {1000, 1500}, 1800, false, {2000, 3000}},
                             // A 2000 × 1500 cell at 90°: centre (1000, 750) to (750, −1000), offset (250, 1750).
                             TurnCase{"DoubleByte90", {1000, 750}, 900, true, {250, 1750}},
                             // At 270°: centre to (−750, 1000), offset (1750, −250).
                             TurnCase{"DoubleByte270", {1000, 750}, 2700, true, {1750, -250}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, TurnedTextMovesEveryGlyphByItsOffset)
{
    TextParams p = params10pt();
    p.angle = 90;
    // The cell of "A" is 1600 × 3200 units, half 800 × 1600 (thousandths below); each glyph is moved by the
    // offset of its own cell, converted like every other length.
    const TextLayout layout = layOut("AB", p, wideBox());
    const TurnOffset o = glyphTurnOffset({800000, 1600000}, 900, false);
    // R = 1788.85, φ = 33.7°: dx = 800 − R cos φ = −688 units = −21 px, dy = R sin φ + 1600 = 2592 = 81 px.
    EXPECT_EQ(spaceToDevice(o.dx, kDevice), -21);
    EXPECT_EQ(spaceToDevice(o.dy, kDevice), 81);
    EXPECT_EQ(layout.chars[0].position, QPoint(10 - 21, 20 + 81));
    // Turned by 90° the line is measured by heights: B follows 3200 units = 100 px further along.
    EXPECT_EQ(layout.chars[1].position, QPoint(10 + 100 - 21, 20 + 81));
}

}  // namespace
