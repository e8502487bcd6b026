/*
 * Draws single Japanese characters onto a fresh bitmap and judges vertical writing by the pixels
 * left behind. Each test takes its image from one helper, which builds a form with two faces and a
 * one-character text record. The bounding box of the ink is then compared with the character's
 * cell, a quarter of it, or the ink of the other face. Face, direction and fill vary
 * independently, so a case shows which of them turns or moves a glyph.
 */
#include "tests/engine/support/FormFixture.h"

#include "engine/forms/Form.h"
#include "engine/forms/FormLayout.h"
#include "engine/include/mlreport.h"
#include "engine/render/PatternBitmaps.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextDrawing.h"
#include "platform/gdi/BitmapDC.h"
#include "platform/sjis/Sjis.h"

#include <gtest/gtest.h>

#include <string>

using formfixture::poke16;
using formfixture::poke32;
using mlform::fieldOffset;
using mlform::kFontFields;
using mlform::kTextFields;

namespace {

// Divides 144000 exactly: 144000 / 200 = 720, the pixel size in hundredths of a twip. A resolution
// that leaves a remainder would truncate there and shift the expected pixels.
constexpr int kDpi = 200;
// Font numbers are positions in the list that drawCharacter passes to setFonts, so the two must
// change together.
constexpr int kVerticalFont = 0;  // "@ＭＳ 明朝"
constexpr int kUprightFont = 1;  // "ＭＳ 明朝", the same face without vertical writing
constexpr int kGreyBrush = 4;

// The name is stored as Shift-JIS, and its length counts bytes, not characters: "ＭＳ 明朝" takes 9,
// the form with "@" 10.
QByteArray fontRecord(const QString& face)
{
    QByteArray record(mlform::kFontRecordSize, '\0');
    const QByteArray name = sjis::fromUnicode(face);
    poke16(record, fieldOffset(kFontFields, "trueType"), 1);
    poke16(record, fieldOffset(kFontFields, "nameLength"), std::int16_t(name.size()));
    // Replaces as many bytes as it inserts, so the record keeps its fixed size and the offsets of
    // later fields stay valid.
    record.replace(fieldOffset(kFontFields, "name"), int(name.size()), name);
    record[fieldOffset(kFontFields, "charSet")] = char(128);
    return record;
}

// One character of 36 points (100 pixels at 200 dpi) in a box one column wide at (100, 100):
// the character's cell is the box's top square, whichever way the text runs.
const QRect kCell(100, 100, 100, 100);

// Fields not set here stay zero, margins included, so the text starts at the box's corner. Sizes
// are tenths of a point: 360 is 36 points, and 36 / 72 × 200 = 100 pixels. At 7.2 twips a pixel,
// x, y and width of 720 are 100 pixels each and the height of 2880 is 400.
QByteArray textRecord(int fontNumber, int direction, int brush)
{
    QByteArray r(mlform::kRecordSize[mlform::kText], '\0');
    const auto at = [](const char* name) { return fieldOffset(kTextFields, name); };
    poke16(r, at("valid"), 1);
    poke16(r, at("font"), std::int16_t(fontNumber));
    poke16(r, at("widthPercent"), 100);
    poke16(r, at("size"), 360);
    poke16(r, at("direction"), std::int16_t(direction));
    poke16(r, at("brush"), std::int16_t(brush));
    r[at("lineSpacing")] = char(128);
    r[at("charSpacing")] = char(128);
    poke16(r, at("underlineGap"), 50);
    poke32(r, at("x"), 720);
    poke32(r, at("y"), 720);
    poke32(r, at("width"), 720);
    poke32(r, at("height"), 2880);
    return r;
}

// What a character leaves on its bitmap: every pixel that is not white, pattern greys included.
QRect inkOf(const QImage& image)
{
    // Starts empty, and uniting an empty rectangle with a pixel gives that pixel, so a blank image
    // returns an empty rectangle. Callers check for that first. Inked pixels (110, 120) and (115,
    // 130) alone would give 110,120 6x11.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

std::string describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
        + std::to_string(r.height());
}

// One character drawn on a printer-like bitmap that measures as well.
QImage drawCharacter(const char* utf8, int fontNumber, int direction, bool patternFilled = false)
{
    // The box covers 100 to 199 across and 100 to 499 down, so the bitmap leaves room around it.
    // Ink that strays outside the cell is still recorded and fails the test instead of being cut
    // off.
    gdi::BitmapDC dc(QSize(300, 520), kDpi, kDpi);
    MlRenderState state;
    state.binding.kind = ML_KIND_PRINTER;
    state.binding.drawResolution = kDpi;
    state.binding.referenceResolution = kDpi;
    state.binding.drawPixelSize = 144000 / kDpi;
    state.binding.referencePixelSize = 144000 / kDpi;
    MlForm form;
    // The face with "@" comes first to match kVerticalFont, the plain one second to match
    // kUprightFont.
    form.setFonts({fontRecord(QStringLiteral("@ＭＳ 明朝")), fontRecord(QStringLiteral("ＭＳ 明朝"))});
    const MlPatternBitmaps patterns;
    // The values are matched by position, with patternFilled seventh; a member inserted earlier in
    // the target would shift them. The same bitmap serves for drawing and for measuring, so both
    // use one resolution.
    MlRenderTarget target{dc, dc, state, form, patterns, 1, patternFilled, false, false, false, {}};
    // The brush number and the target's pattern flag change together: a pattern case gets brush 4
    // with the flag set, a plain one brush 1 without it.
    const QByteArray record = textRecord(fontNumber, direction, patternFilled ? kGreyBrush : 1);
    drawTextObject(target, MlRecord(record.constData(), int(record.size())),
                   sjis::fromUnicode(QString::fromUtf8(utf8)));
    return dc.image();
}

enum class Quarter { UpperRight, LowerLeft };

struct QuarterCase {
    const char* name;
    const char* character;
    int fontNumber;
    bool patternFilled;
    Quarter quarter;
};

class VerticalPunctuationTest : public ::testing::TestWithParam<QuarterCase> { };

// Both faces are drawn with direction 1, so only the face decides the quarter: the mark sits upper
// right with the "@" face and lower left without it.
TEST_P(VerticalPunctuationTest, InkLiesInItsQuarterOfTheCell)
{
    const QuarterCase& c = GetParam();
    const QRect ink = inkOf(drawCharacter(c.character, c.fontNumber, 1, c.patternFilled));
    ASSERT_FALSE(ink.isEmpty());
    // QRect's right and bottom are inclusive, so the centre of 100..199 is 149. The upper right
    // quarter is x 149..199, y 100..149, and the lower left x 100..149, y 149..199; both include
    // the middle pixel.
    const QPoint middle = kCell.center();
    const QRect quarter = c.quarter == Quarter::UpperRight
        ? QRect(QPoint(middle.x(), kCell.top()), QPoint(kCell.right(), middle.y()))
        : QRect(QPoint(kCell.left(), middle.y()), QPoint(middle.x(), kCell.bottom()));
    EXPECT_TRUE(quarter.contains(ink)) << "ink " << describe(ink) << ", quarter " << describe(quarter);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalPunctuationTest,
    ::testing::Values(QuarterCase{"FullStopVertical", "。", kVerticalFont, false, Quarter::UpperRight},
                      QuarterCase{"FullStopUpright", "。", kUprightFont, false, Quarter::LowerLeft},
                      QuarterCase{"CommaVertical", "、", kVerticalFont, false, Quarter::UpperRight},
                      QuarterCase{"CommaUpright", "、", kUprightFont, false, Quarter::LowerLeft},
                      QuarterCase{"FullStopVerticalPattern", "。", kVerticalFont, true, Quarter::UpperRight},
                      QuarterCase{"FullStopUprightPattern", "。", kUprightFont, true, Quarter::LowerLeft}),
    [](const auto& info) { return std::string(info.param.name); });

struct StrokeCase {
    const char* name;
    const char* character;
    int fontNumber;
    int direction;
    bool patternFilled;
    // True if the ink must be higher than wide; a square counts as not tall.
    bool tall;
};

class VerticalStrokeTest : public ::testing::TestWithParam<StrokeCase> { };

// The long vowel mark stands upright only with the "@" face and direction 1 together; the same
// face with direction 0 must leave it lying flat.
TEST_P(VerticalStrokeTest, LongStrokesRunAlongTheLine)
{
    const StrokeCase& c = GetParam();
    const QRect ink = inkOf(drawCharacter(c.character, c.fontNumber, c.direction, c.patternFilled));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_EQ(ink.height() > ink.width(), c.tall) << describe(ink);
    EXPECT_TRUE(kCell.contains(ink)) << describe(ink);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalStrokeTest,
    ::testing::Values(StrokeCase{"LongVowelVertical", "ー", kVerticalFont, 1, false, true},
                      StrokeCase{"LongVowelUpright", "ー", kUprightFont, 1, false, false},
                      StrokeCase{"LongVowelVerticalFaceHorizontal", "ー", kVerticalFont, 0, false, false},
                      StrokeCase{"LongVowelVerticalPattern", "ー", kVerticalFont, 1, true, true},
                      StrokeCase{"WaveDashVertical", "～", kVerticalFont, 1, false, true},
                      StrokeCase{"WaveDashUpright", "～", kUprightFont, 1, false, false},
                      // An opening bracket opens downwards: its long stroke runs across the column.
                      StrokeCase{"BracketVertical", "「", kVerticalFont, 1, false, false},
                      StrokeCase{"BracketUpright", "「", kUprightFont, 1, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct UprightCase {
    const char* name;
    const char* character;
    bool patternFilled;
};

class UprightCharacterTest : public ::testing::TestWithParam<UprightCase> { };

TEST_P(UprightCharacterTest, CharacterWithoutAFormDrawsTheSamePixels)
{
    const UprightCase& c = GetParam();
    const QImage vertical = drawCharacter(c.character, kVerticalFont, 1, c.patternFilled);
    // Without this check two blank images would compare equal and the test would pass with nothing
    // drawn.
    ASSERT_FALSE(inkOf(vertical).isEmpty());
    EXPECT_EQ(vertical, drawCharacter(c.character, kUprightFont, 1, c.patternFilled));
}

INSTANTIATE_TEST_SUITE_P(Cases, UprightCharacterTest,
                         ::testing::Values(UprightCase{"Ideograph", "漢", false}, UprightCase{"Kana", "か", false},
                                           UprightCase{"IdeographPattern", "漢", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VerticalSmallKana, SitsHigherAndFurtherRight)
{
    const QRect vertical = inkOf(drawCharacter("ゃ", kVerticalFont, 1));
    const QRect upright = inkOf(drawCharacter("ゃ", kUprightFont, 1));
    ASSERT_FALSE(vertical.isEmpty());
    ASSERT_FALSE(upright.isEmpty());
    // Rows count downwards, so a smaller top is higher. Only the order is checked, not the
    // distance, which leaves the exact shift to the font.
    EXPECT_LT(vertical.top(), upright.top()) << describe(vertical) << " / " << describe(upright);
    EXPECT_GT(vertical.left(), upright.left()) << describe(vertical) << " / " << describe(upright);
}

}  // namespace
