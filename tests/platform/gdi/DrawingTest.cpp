/*
 * Pins down, pixel by pixel, how the drawing calls behave on a small bitmap: which edges belong to
 * a shape, how pens and brushes fill their gaps, and how clipping and paths work. Each test draws
 * on its own new bitmap, which starts white with a black pen. Results are compared as rows of
 * characters or as single pixels, so a shift of one pixel fails.
 */
#include "platform/gdi/BitmapDC.h"
#include "platform/gdi/Path.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using gdi::BitmapDC;
using gdi::Brush;
using gdi::Pen;
using gdi::PenStyle;

// One row of pixels as text, from inclusive to exclusive: '.' is white, '#' black and 'o' any
// other colour. The alpha byte is masked off, so only the colour counts.
QString row(const BitmapDC& dc, int y, int from, int to)
{
    QString text;
    for (int x = from; x < to; ++x) {
        const QRgb rgb = dc.pixel(x, y).rgb() & 0xFFFFFF;
        text += rgb == 0xFFFFFF ? QLatin1Char('.') : rgb == 0x000000 ? QLatin1Char('#') : QLatin1Char('o');
    }
    return text;
}

TEST(GdiDrawing, OnePixelLineLeavesOutItsEndPoint)
{
    BitmapDC dc(QSize(16, 8), 96, 96);
    dc.moveTo(QPoint(1, 2));
    // Sets x from 1 to 9; pixel 10 is the end point and stays white, though the current position
    // moves there.
    ASSERT_TRUE(dc.lineTo(QPoint(10, 2)));
    EXPECT_EQ(row(dc, 2, 0, 12), QStringLiteral(".#########.."));
    EXPECT_EQ(dc.currentPosition(), QPoint(10, 2));
    // Drawing on from there continues at the end point, which the next segment sets.
    ASSERT_TRUE(dc.lineTo(QPoint(10, 5)));
    EXPECT_EQ(row(dc, 2, 0, 12), QStringLiteral(".##########."));
    EXPECT_EQ(row(dc, 5, 10, 11), QStringLiteral("."));
}

TEST(GdiDrawing, DottedPenFillsItsGapsOnlyOnAnOpaqueBackground)
{
    BitmapDC dc(QSize(16, 4), 96, 96);
    // The width of 5 has no effect, which the white rows 0 and 2 below confirm.
    dc.select(Pen(PenStyle::Dot, 5, Qt::black));  // a pattern style draws one pixel wide
    dc.setBkColor(QColor(255, 0, 0));
    dc.setBkMode(gdi::BkMode::Opaque);
    dc.moveTo(QPoint(0, 1));
    dc.lineTo(QPoint(12, 1));
    dc.setBkMode(gdi::BkMode::Transparent);
    dc.moveTo(QPoint(0, 3));
    dc.lineTo(QPoint(12, 3));
    // Three pixels on, three off: the gaps at 3 to 5 and 9 to 11 take the red background, and the
    // end point 12 stays white.
    EXPECT_EQ(row(dc, 1, 0, 13), QStringLiteral("###ooo###ooo."));
    EXPECT_EQ(row(dc, 3, 0, 13), QStringLiteral("###...###...."));
    EXPECT_EQ(row(dc, 0, 0, 13), QStringLiteral("............."));
    EXPECT_EQ(row(dc, 2, 0, 13), QStringLiteral("............."));
}

TEST(GdiDrawing, RectangleOutlinesAndFillsInsideItsRightAndBottomEdges)
{
    BitmapDC dc(QSize(12, 12), 96, 96);
    dc.select(Brush::stock(gdi::StockBrush::Grey));
    // Right and bottom are exclusive: the outline runs over x 1 to 7 and y 1 to 4, with the grey
    // fill inside it.
    ASSERT_TRUE(dc.rectangle(1, 1, 8, 5));
    EXPECT_EQ(row(dc, 0, 0, 10), QStringLiteral(".........."));
    EXPECT_EQ(row(dc, 1, 0, 10), QStringLiteral(".#######.."));
    EXPECT_EQ(row(dc, 2, 0, 10), QStringLiteral(".#ooooo#.."));
    EXPECT_EQ(row(dc, 4, 0, 10), QStringLiteral(".#######.."));
    EXPECT_EQ(row(dc, 5, 0, 10), QStringLiteral(".........."));
    EXPECT_EQ(dc.pixel(3, 3).rgb() & 0xFFFFFF, 0x808080u);

    // Without an outline the filled area is one pixel smaller each way.
    dc.select(Pen::null());
    dc.select(Brush::solid(Qt::black));
    // With no pen the fill covers x 1 to 6 and y 7 to 9, so row 10 stays white although the bottom
    // is given as 11.
    ASSERT_TRUE(dc.rectangle(1, 7, 8, 11));
    EXPECT_EQ(row(dc, 7, 0, 10), QStringLiteral(".######..."));
    EXPECT_EQ(row(dc, 9, 0, 10), QStringLiteral(".######..."));
    EXPECT_EQ(row(dc, 10, 0, 10), QStringLiteral(".........."));
}

TEST(GdiDrawing, StockBrushesAreTheGreysOfThePlatform)
{
    const struct {
        gdi::StockBrush which;
        QRgb rgb;
    } cases[] = {
        {gdi::StockBrush::White, 0xFFFFFF}, {gdi::StockBrush::LightGrey, 0xC0C0C0},
        {gdi::StockBrush::Grey, 0x808080},  {gdi::StockBrush::DarkGrey, 0x404040},
        {gdi::StockBrush::Black, 0x000000},
    };
    for (const auto& c : cases) {
        BitmapDC dc(QSize(4, 4), 96, 96);
        // Blue is none of the stock colours, so even the white brush is seen to have drawn
        // something.
        dc.clear(QColor(0, 0, 255));
        ASSERT_TRUE(dc.fillRect(0, 0, 4, 4, Brush::stock(c.which)));
        EXPECT_EQ(dc.pixel(2, 2).rgb() & 0xFFFFFF, c.rgb);
    }
    BitmapDC dc(QSize(4, 4), 96, 96);
    dc.clear(QColor(0, 0, 255));
    // The hollow brush leaves the blue as it was.
    dc.fillRect(0, 0, 4, 4, Brush::stock(gdi::StockBrush::Hollow));
    EXPECT_EQ(dc.pixel(2, 2), QColor(0, 0, 255));
}

TEST(GdiDrawing, HatchesRepeatEveryEightPixelsFromTheDeviceOrigin)
{
    // Each predicate tells whether a device pixel lies on a hatch line. Adding 64, a multiple of
    // 8, keeps x - y positive without moving the lines.
    const struct {
        gdi::Hatch hatch;
        const char* name;
        std::function<bool(int, int)> onLine;
    } cases[] = {
        {gdi::Hatch::Horizontal, "horizontal", [](int, int y) { return y % 8 == 0; }},
        {gdi::Hatch::Vertical, "vertical", [](int x, int) { return x % 8 == 0; }},
        {gdi::Hatch::DiagonalDown, "diagonal down", [](int x, int y) { return (x - y + 64) % 8 == 0; }},
        {gdi::Hatch::DiagonalUp, "diagonal up", [](int x, int y) { return (x + y) % 8 == 7; }},
        {gdi::Hatch::Cross, "cross", [](int x, int y) { return x % 8 == 0 || y % 8 == 0; }},
        {gdi::Hatch::DiagonalCross, "diagonal cross",
         [](int x, int y) { return (x - y + 64) % 8 == 0 || (x + y) % 8 == 7; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapDC dc(QSize(24, 24), 96, 96);
        dc.setBkColor(QColor(0, 0, 255));
        dc.setBkMode(gdi::BkMode::Transparent);
        // The area starts at 3, which is no multiple of 8: horizontal lines must still fall on y 8
        // and 16, not on 3 and 11.
        ASSERT_TRUE(dc.fillRect(3, 3, 24, 12, Brush::hatch(c.hatch, QColor(255, 0, 0))));
        dc.setBkMode(gdi::BkMode::Opaque);
        ASSERT_TRUE(dc.fillRect(3, 12, 24, 24, Brush::hatch(c.hatch, QColor(255, 0, 0))));
        for (int y = 3; y < 24; ++y) {
            for (int x = 3; x < 24; ++x) {
                // The upper half was drawn transparent and keeps the white bitmap in its gaps; the
                // lower half was opaque and has the blue background there.
                const QColor gap = y < 12 ? QColor(Qt::white) : QColor(0, 0, 255);
                ASSERT_EQ(dc.pixel(x, y), c.onLine(x, y) ? QColor(255, 0, 0) : gap) << x << "," << y;
            }
        }
        EXPECT_EQ(dc.pixel(2, 2), QColor(Qt::white));
    }
}

TEST(GdiDrawing, PatternBrushDrawsZeroBitsInTheTextColourAndOnesInTheBackground)
{
    // Rows of the pattern C0 CC CC 0C 0C CC CC C0.
    const gdi::PatternRows rows{0xC0, 0xCC, 0xCC, 0x0C, 0x0C, 0xCC, 0xCC, 0xC0};
    BitmapDC dc(QSize(20, 20), 96, 96);
    dc.select(Brush::pattern(rows));
    dc.select(Pen::null());
    dc.setTextColor(QColor(0, 128, 0));
    dc.setBkColor(QColor(255, 255, 0));
    dc.setBkMode(gdi::BkMode::Transparent);  // patterns are drawn opaque whatever the mode
    ASSERT_TRUE(dc.rectangle(5, 5, 21, 21));
    // Without a pen the fill ends before 20, so the loops stay inside it.
    for (int y = 5; y < 19; ++y) {
        for (int x = 5; x < 19; ++x) {
            // The top bit is the leftmost pixel and the pattern counts from the device origin. At
            // (8, 8) it is bit 7 of row 0, C0, which is one; at (10, 8) it is bit 5, which is
            // zero.
            const bool one = (rows[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1;
            ASSERT_EQ(dc.pixel(x, y), one ? QColor(255, 255, 0) : QColor(0, 128, 0)) << x << "," << y;
        }
    }
}

TEST(GdiDrawing, PieFillsTheSweepCounterClockwiseFromStartToEnd)
{
    // The ellipse is centred near (20, 20), and y grows downwards, so a smaller y lies higher. One
    // pixel is tested in each quarter.
    BitmapDC dc(QSize(40, 40), 96, 96);
    dc.select(Brush::solid(Qt::black));
    // From the ray to the right round to the ray upwards: the top right quarter.
    ASSERT_TRUE(dc.arc(0, 0, 41, 41, QPoint(40, 20), QPoint(20, 0), gdi::ArcShape::Pie));
    EXPECT_EQ(dc.pixel(28, 12), QColor(Qt::black));
    EXPECT_EQ(dc.pixel(12, 12), QColor(Qt::white));
    EXPECT_EQ(dc.pixel(28, 28), QColor(Qt::white));
    EXPECT_EQ(dc.pixel(12, 28), QColor(Qt::white));
}

TEST(GdiDrawing, ClipLimitsDrawingUntilRemoved)
{
    BitmapDC dc(QSize(20, 10), 96, 96);
    dc.intersectClipRect(2, 2, 10, 8);
    // Clips add up by intersection: x 2 to 9 with 5 to 19 leaves 5 to 9, and y stays 2 to 7, so
    // row 1 is untouched.
    dc.intersectClipRect(5, 0, 20, 10);
    dc.fillRect(0, 0, 20, 10, Brush::solid(Qt::black));
    EXPECT_EQ(row(dc, 4, 0, 12), QStringLiteral(".....#####.."));
    EXPECT_EQ(row(dc, 1, 0, 12), QStringLiteral("............"));
    dc.removeClip();
    dc.fillRect(0, 0, 20, 10, Brush::solid(Qt::black));
    EXPECT_EQ(row(dc, 1, 0, 12), QStringLiteral("############"));
}

TEST(GdiDrawing, BezierPathIsStrokedAndFilled)
{
    BitmapDC dc(QSize(30, 30), 96, 96);
    dc.select(Brush::solid(QColor(0, 0, 255)));
    gdi::Path path;
    path.moveTo(QPoint(2, 2));
    path.lineTo(QPoint(20, 2));
    path.bezierTo(QPoint(24, 2), QPoint(27, 5), QPoint(27, 9));
    path.lineTo(QPoint(27, 27));
    path.lineTo(QPoint(2, 27));
    // Closing adds the left edge from (2, 27) back to (2, 2), which the black pixel at (2, 14)
    // relies on.
    path.closeFigure();
    ASSERT_TRUE(dc.strokeAndFillPath(path));
    EXPECT_EQ(dc.pixel(14, 14), QColor(0, 0, 255));
    EXPECT_EQ(dc.pixel(2, 14), QColor(Qt::black));
    // The rounded corner leaves the square's corner out.
    EXPECT_EQ(dc.pixel(27, 2), QColor(Qt::white));
    // The curve leaves the top edge at x 20 and has already dropped below row 2 here, while 19 is
    // still on the straight part.
    EXPECT_EQ(dc.pixel(26, 2), QColor(Qt::white));
    EXPECT_EQ(dc.pixel(19, 2), QColor(Qt::black));
    // A path without any segments is refused.
    EXPECT_FALSE(dc.strokePath(gdi::Path()));
}

}  // namespace
