/*
 * Checks how pen values and brush numbers turn into drawing objects, first by calling the
 * conversion functions and then by looking at drawn pixels. The direct tests feed in a state made
 * of kind, resolutions and scale. The others describe a page in text, draw it with DrawnPage and
 * read pixels back, so draw(1) has to succeed before they look. Styled lines are also compared
 * with the same line drawn straight on a bitmap.
 */
#include "engine/render/PenBrush.h"
#include "engine/instance/MlContext.h"
#include "engine/render/Coordinates.h"
#include "engine/render/PatternBitmaps.h"
#include "platform/gdi/BitmapDC.h"
#include "tests/engine/support/DrawnPage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets the four inputs these tests vary and leaves everything else at its default.
MlRenderState stateOf(int kind, int drawResolution, int referenceResolution, int scale)
{
    MlRenderState state;
    state.binding.kind = kind;
    state.binding.drawResolution = drawResolution;
    state.binding.referenceResolution = referenceResolution;
    state.scale = scale;
    return state;
}

struct WidthCase {
    const char* name;
    int kind;
    int drawResolution;
    int referenceResolution;
    int scale;
    // Small positive values are printer pixels; from 0x10000 on, the part above it is hundredths
    // of a millimetre.
    std::int32_t penValue;
    int width;
};

TEST(PenWidth, PrinterPixelsAndHundredthsOfAMillimetre)
{
    // Divisions drop the remainder: 3 pixels at scale 250 are 7.5, so 7, and 0.5 mm at 96 dpi is
    // 50000 / 26458, so 1. Scaling comes after the conversion: 1 mm at scale 200 is 56 × 2 = 112,
    // where scaling first would give 113. Printer pixels are multiplied by drawing over reference
    // resolution, as in 3 × 1200 / 300 = 12.
    const WidthCase cases[] = {
        {"printer pixels on the printer", 2, 600, 600, 100, 3, 3},
        {"printer pixels scaled", 2, 600, 600, 250, 3, 7},
        // 3 × 96 / 600 = 0: a window shows a thin printer pen one pixel wide.
        {"printer pixels on a window", 1, 96, 600, 100, 3, 0},
        {"printer pixels on a finer bitmap", 3, 1200, 300, 100, 3, 12},
        // 100 × 1000 / (2540000 / 1440 = 1763) = 56.
        {"1 mm at 1440 dpi", 2, 1440, 1440, 100, 0x10000 + 100, 56},
        {"1 mm at 1440 dpi, scale 200", 2, 1440, 1440, 200, 0x10000 + 100, 112},
        // Hundredths of a millimetre take the drawing resolution, whatever the reference's.
        {"0.5 mm on a 96 dpi window", 1, 96, 600, 100, 0x10000 + 50, 1},
        {"2.54 mm at 300 dpi", 2, 300, 300, 100, 0x10000 + 254, 30},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mlPenWidth(stateOf(c.kind, c.drawResolution, c.referenceResolution, c.scale), c.penValue), c.width);
    }
}

TEST(Pen, ValuesGiveWidthsStylesOrNoOutline)
{
    const MlRenderState state = stateOf(2, 600, 600, 100);
    // Zero gives no outline, while 0x10000, zero hundredths of a millimetre, is a solid pen of
    // width 0. Styled pens are one pixel wide.
    const struct {
        std::int32_t value;
        gdi::PenStyle style;
        int width;
    } cases[] = {
        {5, gdi::PenStyle::Solid, 5},       {-1, gdi::PenStyle::Dash, 1},       {-2, gdi::PenStyle::Dot, 1},
        {-3, gdi::PenStyle::DashDot, 1},    {-4, gdi::PenStyle::DashDotDot, 1}, {0, gdi::PenStyle::Null, 0},
        {0x10000, gdi::PenStyle::Solid, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Colours hold red in the lowest byte, so 0x0000FF is red.
        const std::optional<gdi::Pen> pen = mlPen(state, c.value, 0x0000FF);
        ASSERT_TRUE(pen.has_value());
        EXPECT_EQ(pen->style(), c.style);
        EXPECT_EQ(pen->width(), c.width);
        // A null pen paints nothing, so its colour is not compared.
        if (c.style != gdi::PenStyle::Null) {
            EXPECT_EQ(pen->color(), QColor(Qt::red));
        }
    }
    // The styles end at -4; a lower value gives no pen at all.
    EXPECT_FALSE(mlPen(state, -5, 0).has_value());
    // A line with pen 0 would vanish as a null pen, so the value becomes the thinnest solid pen.
    // Style values pass through unchanged.
    EXPECT_EQ(mlLinePenValue(0), 0x10000);
    EXPECT_EQ(mlLinePenValue(-2), -2);
}

// The pixels of row y from x0 to x1 inclusive, '#' for set.
std::string row(const DrawnPage& page, int y, int x0, int x1)
{
    std::string text;
    for (int x = x0; x <= x1; ++x)
        text += page.isSet(x, y) ? '#' : '.';
    return text;
}

TEST(Pen, FormLinesDrawEachStyleAsTheDrawingLayerDrawsIt)
{
    const struct {
        std::int32_t value;
        gdi::PenStyle style;
    } styles[] = {
        {1, gdi::PenStyle::Solid},    {-1, gdi::PenStyle::Dash},       {-2, gdi::PenStyle::Dot},
        {-3, gdi::PenStyle::DashDot}, {-4, gdi::PenStyle::DashDotDot},
    };
    std::vector<std::string> rows;
    for (const auto& s : styles) {
        SCOPED_TRACE(s.value);
        DrawnPage page(QStringLiteral("line x=0 y=10 dx=150 dy=0 pen=%1\n").arg(s.value));
        ASSERT_EQ(page.draw(1), 0);
        // The reference has the page's 1440 dpi and a pen one pixel wide, so both lines should
        // show the same pattern.
        gdi::BitmapDC reference(QSize(200, 200), 1440, 1440);
        reference.select(gdi::Pen(s.style, 1, Qt::black));
        // With an opaque background the gaps would be filled and could not be told from dashes by
        // colour in the same way.
        reference.setBkMode(gdi::BkMode::Transparent);
        reference.moveTo(QPoint(0, 10));
        reference.lineTo(QPoint(150, 10));
        for (int x = 0; x < 150; ++x)
            ASSERT_EQ(page.isSet(x, 10), reference.pixel(x, 10) != QColor(Qt::white)) << "x " << x;
        // Kept for the comparison after the loop: matching the reference alone would not show that
        // the styles differ.
        rows.push_back(row(page, 10, 0, 149));
    }
    // The five styles differ from one another.
    for (std::size_t a = 0; a < rows.size(); ++a)
        for (std::size_t b = a + 1; b < rows.size(); ++b)
            EXPECT_NE(rows[a], rows[b]) << a << " and " << b;
}

TEST(Pen, OpaqueBackgroundFillsTheGapsOfStyledPens)
{
    // Both pages hold the same dashed line and differ only in bkMode, 1 here and 2 below.
    DrawnPage transparent(
        QStringLiteral("line x=0 y=10 dx=150 dy=0 pen=-1 color=0x0000FF bkColor=0xFF0000 bkMode=1\n"));
    DrawnPage opaque(QStringLiteral("line x=0 y=10 dx=150 dy=0 pen=-1 color=0x0000FF bkColor=0xFF0000 bkMode=2\n"));
    ASSERT_EQ(transparent.draw(1), 0);
    ASSERT_EQ(opaque.draw(1), 0);
    // The dash pattern starts with 18 pixels on and 6 off.
    EXPECT_EQ(transparent.pixel(5, 10), QColor(Qt::red));
    // Pixel 20 lies in the first gap, 18 to 23; pixel 5 lies in the first dash.
    EXPECT_EQ(transparent.pixel(20, 10), QColor(Qt::white));
    EXPECT_EQ(opaque.pixel(5, 10), QColor(Qt::red));
    EXPECT_EQ(opaque.pixel(20, 10), QColor(Qt::blue));
}

TEST(Pen, HundredthsOfAMillimetreSetTheLineWidth)
{
    // 0.5 mm at 1440 dpi: 50 × 1000 / 1763 = 28 pixels.
    DrawnPage page(QStringLiteral("line x=20 y=100 dx=100 dy=0 pen=0x10032\n"));
    ASSERT_EQ(page.draw(1), 0);
    // The thickness is the number of set pixels in column 70, the middle of a line from 20 to 120.
    // The pen 0x10032 is 0x10000 + 50.
    int width = 0;
    for (int y = 0; y < 200; ++y)
        width += page.isSet(70, y) ? 1 : 0;
    EXPECT_EQ(width, 28);
}

TEST(Brush, TableOfBrushNumbers)
{
    const MlPatternBitmaps patterns;
    const QColor red(Qt::red);
    EXPECT_TRUE(mlBrush(0, 0x0000FF, 0, patterns).isHollow());
    EXPECT_EQ(mlBrush(1, 0x0000FF, 0, patterns), gdi::Brush::solid(red));
    // 1000 is a second number for the solid brush.
    EXPECT_EQ(mlBrush(1000, 0x0000FF, 0, patterns), gdi::Brush::solid(red));
    EXPECT_EQ(mlBrush(2, 0x0000FF, 0, patterns), gdi::Brush::stock(gdi::StockBrush::DarkGrey));
    EXPECT_EQ(mlBrush(3, 0x0000FF, 0, patterns), gdi::Brush::stock(gdi::StockBrush::Grey));
    EXPECT_EQ(mlBrush(4, 0x0000FF, 0, patterns), gdi::Brush::stock(gdi::StockBrush::LightGrey));
    EXPECT_EQ(mlBrush(5, 0x0000FF, 0, patterns), gdi::Brush::stock(gdi::StockBrush::White));
    const gdi::Hatch hatches[] = {gdi::Hatch::DiagonalDown, gdi::Hatch::DiagonalUp, gdi::Hatch::Horizontal,
                                  gdi::Hatch::Vertical,     gdi::Hatch::Cross,      gdi::Hatch::DiagonalCross};
    // Numbers 6 to 11 follow the order of the table: 6 is DiagonalDown and 11 is DiagonalCross.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(mlBrush(6 + k, 0x0000FF, 0, patterns), gdi::Brush::hatch(hatches[k], red)) << 6 + k;
    // Patterns 12 (first row C0) and 39 (first row 77).
    EXPECT_EQ(mlBrush(12, 0, 0, patterns).kind(), gdi::Brush::Kind::Pattern);
    EXPECT_EQ(mlBrush(12, 0, 0, patterns).rows(), (gdi::PatternRows{0xC0, 0xCC, 0xCC, 0x0C, 0x0C, 0xCC, 0xCC, 0xC0}));
    EXPECT_EQ(mlBrush(39, 0, 0, patterns).rows(), (gdi::PatternRows{0x77, 0xFF, 0xFF, 0xFF, 0x77, 0xFF, 0xFF, 0xFF}));
    // The valid numbers are 0 to 39 and 1000, so the values tried are those just outside each end.
    for (int number : {-1, 40, 999, 1001})
        EXPECT_FALSE(mlIsBrushNumber(number)) << number;
    for (int number : {0, 1, 11, 12, 39, 1000})
        EXPECT_TRUE(mlIsBrushNumber(number)) << number;
}

// Brush 12's rows; a set bit is the background colour, a clear bit the brush colour.
constexpr std::uint8_t kPattern12[8] = {0xC0, 0xCC, 0xCC, 0x0C, 0x0C, 0xCC, 0xCC, 0xC0};

// Compares two repeats of the pattern each way, well inside the box so that no outline interferes.
void expectPattern(const DrawnPage& page, const QColor& clearBits, const QColor& setBits)
{
    for (int y = 40; y < 56; ++y) {
        for (int x = 40; x < 56; ++x) {
            // The pattern counts from the page's origin, not from the box's corner at 10, and the
            // highest bit is the leftmost pixel. In row 40, C0 has its top two bits set: x 40 and
            // 41 take the background colour, x 42 the brush colour.
            const bool set = (kPattern12[y % 8] >> (7 - x % 8)) & 1;
            ASSERT_EQ(page.pixel(x, y), set ? setBits : clearBits) << x << "," << y;
        }
    }
}

TEST(Brush, PatternPaintsItsBitsInTheObjectsColours)
{
    // Without an outline, the brush alone decides the pixels.
    DrawnPage page(
        QStringLiteral("box x=10 y=10 width=100 height=100 pen=0 brush=12 color=0x0000FF bkColor=0xFF0000\n"));
    ASSERT_EQ(page.draw(1), 0);
    expectPattern(page, Qt::red, Qt::blue);
}

TEST(Brush, ColourModeZeroDrawsBlackOnWhite)
{
    DrawnPage::Options mono;
    mono.colorMode = 0;
    DrawnPage page(
        QStringLiteral("box x=10 y=10 width=100 height=100 pen=1 brush=12 color=0x0000FF bkColor=0xFF0000\n"), mono);
    ASSERT_EQ(page.draw(1), 0);
    // Both colours of the object are ignored: clear bits come out black and set bits white.
    expectPattern(page, Qt::black, Qt::white);
    // This pixel is on the box's left edge, so it shows the outline's colour.
    EXPECT_EQ(page.pixel(10, 60), QColor(Qt::black));
    // The same box with the default options, to show that the black comes from the colour mode.
    DrawnPage colour(
        QStringLiteral("box x=10 y=10 width=100 height=100 pen=1 brush=12 color=0x0000FF bkColor=0xFF0000\n"));
    ASSERT_EQ(colour.draw(1), 0);
    EXPECT_EQ(colour.pixel(10, 60), QColor(Qt::red));
}

TEST(Brush, UnknownNumberSkipsTheObject)
{
    // The bad brush drops the outline of its box too, though pen 1 is valid. The second box shows
    // that drawing goes on after the skipped one and still returns 0.
    DrawnPage page(QStringLiteral("box x=10 y=10 width=100 height=100 pen=1 brush=40\n"
                                  "box x=150 y=150 width=10 height=10 pen=1 brush=0\n"));
    ASSERT_EQ(page.draw(1), 0);
    // Both points checked are on the left edge of their box, where the outline would be.
    EXPECT_FALSE(page.isSet(10, 60));
    EXPECT_TRUE(page.isSet(150, 155));
}

}  // namespace
