/*
 * Draws text through gdi::BitmapDC into small images and checks which pixels turn dark, along with
 * the family a face resolves to and the extents measured. A test selects a font from mincho(),
 * measures with textExtent, draws, and compares the box from inkBox() with the cells the
 * measurement predicts. The font has to be selected before measuring, because the extent is that
 * of the context's current font. Box checks are bounds rather than exact edges, since glyphs
 * seldom fill their cells. The IPA fonts must be installed.
 */
#include "platform/fonts/Fonts.h"
#include "platform/gdi/BitmapDC.h"
#include "platform/gdi/Path.h"

#include <QFontInfo>
#include <QRect>

#include <gtest/gtest.h>

namespace {

// The box of every pixel darker than mid grey; empty when there is none.
QRect inkBox(const gdi::BitmapDC& dc)
{
    QRect box;
    for (int y = 0; y < dc.image().height(); ++y) {
        for (int x = 0; x < dc.image().width(); ++x) {
            // Uniting with an empty box gives the other one, so the first dark pixel starts the
            // box. Colour counts by its grey value: pure red comes to 255 * 11 / 32 = 87 and is
            // ink too, so an opaque background can enter the box.
            if (qGray(dc.image().pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A positive height is that of the cell, a negative one that of the em. Width 0 keeps the face's
// own proportions, and escapement is in tenths of a degree.
gdi::Font mincho(int height, int width = 0, int escapement = 0)
{
    gdi::Font::Spec spec;
    spec.face = fonts::kMincho;
    spec.height = height;
    spec.width = width;
    spec.escapement = escapement;
    return gdi::Font(spec);
}

TEST(GdiText, MinchoIsDrawnInItsIpaFaceInsideItsCells)
{
    gdi::BitmapDC dc(QSize(240, 100), 96, 96);
    dc.select(mincho(40));
    // QFontInfo tells the font really in use, not the one asked for, so a missing IPA font fails
    // here and not later as an odd measurement.
    EXPECT_EQ(QFontInfo(dc.font().qfont()).family(), QStringLiteral("IPAMincho"));
    dc.setBkMode(gdi::BkMode::Transparent);

    const QString text = QStringLiteral("明朝体");
    const QSize extent = dc.textExtent(text);
    EXPECT_NEAR(extent.height(), 40, 1);
    // IPAMincho's ideographs are one em wide.
    EXPECT_NEAR(extent.width(), 3 * dc.font().qfont().pixelSize(), 2);

    ASSERT_TRUE(dc.textOut(20, 30, text));
    const QRect ink = inkBox(dc);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(20, 30, extent.width(), extent.height()).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // The lower bounds catch text that is blank or far too small: for an extent of 120 by 40 the
    // ink must be wider than 90 and higher than 20.
    EXPECT_GT(ink.width(), extent.width() * 3 / 4);
    EXPECT_GT(ink.height(), extent.height() / 2);
}

TEST(GdiText, FacesResolveToTheirIpaSubstitutes)
{
    const struct {
        QString face;
        QString family;
        bool vertical;
    } cases[] = {
        {fonts::kMincho, QStringLiteral("IPAMincho"), false},
        {fonts::kGothic, QStringLiteral("IPAGothic"), false},
        {fonts::kPGothic, QStringLiteral("IPAPGothic"), false},
        {QStringLiteral("@") + fonts::kMincho, QStringLiteral("IPAMincho"), true},
        {QStringLiteral("@") + fonts::kGothic, QStringLiteral("IPAGothic"), true},
    };
    for (const auto& c : cases) {
        gdi::Font::Spec spec;
        spec.face = c.face;
        spec.height = 20;
        const gdi::Font font(spec);
        EXPECT_EQ(QFontInfo(font.qfont()).family(), c.family) << c.face.toStdString();
        // The @ changes the direction and not the family: both spellings of a face give the same
        // font, told apart by this flag.
        EXPECT_EQ(font.isVertical(), c.vertical) << c.face.toStdString();
    }
}

TEST(GdiText, WidthStretchesTheFaceFromHalfTheEm)
{
    gdi::BitmapDC dc(QSize(10, 10), 96, 96);
    const QString text = QStringLiteral("ABC漢字");
    dc.select(mincho(-40));
    // Three half-width letters and two ideographs at an em of 40: about 3 * 20 + 2 * 40 = 140.
    const int natural = dc.textExtent(text).width();
    dc.select(mincho(-40, 20));  // half the em: the face's own width
    EXPECT_NEAR(dc.textExtent(text).width(), natural, 2);
    dc.select(mincho(-40, 40));
    // The stretch is the width asked for over half the em, 40 / 20 = 2, so the tolerance doubles
    // as well.
    EXPECT_NEAR(dc.textExtent(text).width(), 2 * natural, 4);
    EXPECT_NEAR(dc.textExtent(text).height(), dc.textMetrics().height, 1);
}

TEST(GdiText, EscapementTurnsTheLineCounterClockwise)
{
    gdi::BitmapDC dc(QSize(200, 200), 96, 96);
    dc.select(mincho(30, 0, 900));
    dc.setBkMode(gdi::BkMode::Transparent);
    // The extent is measured along the line, as if it were not turned. Its width is therefore used
    // as a height in the checks below.
    const QSize extent = dc.textExtent(QStringLiteral("縦書き"));
    // The start lies low in the image, because three cells of about 30 pixels run upwards from it.
    ASSERT_TRUE(dc.textOut(60, 170, QStringLiteral("縦書き")));
    const QRect ink = inkBox(dc);
    ASSERT_FALSE(ink.isEmpty());
    // Turned a quarter left about its top left corner: the line runs upwards, its cells to the right.
    EXPECT_TRUE(QRect(60, 170 - extent.width(), extent.height() + 1, extent.width() + 1).contains(ink));
    EXPECT_GT(ink.height(), extent.width() * 3 / 4);
}

TEST(GdiText, OpaqueBackgroundFillsTheCells)
{
    gdi::BitmapDC dc(QSize(100, 40), 96, 96);
    dc.select(mincho(20));
    dc.setBkColor(QColor(255, 0, 0));
    dc.setTextColor(QColor(0, 0, 255));
    ASSERT_TRUE(dc.textOut(5, 5, QStringLiteral("一")));
    const QSize extent = dc.textExtent(QStringLiteral("一"));
    // One pixel inside the cell's corner, where the single stroke of this character does not
    // reach. The next check, just past the right edge, shows that the fill ends with the cell.
    EXPECT_EQ(dc.pixel(6, 6), QColor(255, 0, 0));
    EXPECT_EQ(dc.pixel(5 + extent.width() + 1, 6), QColor(Qt::white));
    // Edge pixels mix text and background, so the search wants one that is nearly pure text
    // colour.
    bool blue = false;
    for (int y = 5; y < 5 + extent.height(); ++y) {
        for (int x = 5; x < 5 + extent.width(); ++x)
            blue = blue || (dc.pixel(x, y).blue() > 200 && dc.pixel(x, y).red() < 100);
    }
    EXPECT_TRUE(blue);
}

TEST(GdiText, GlyphOutlinesFillWithABrushWhereTheTextWouldBe)
{
    gdi::BitmapDC dc(QSize(200, 100), 96, 96);
    dc.select(mincho(60));
    dc.setBkMode(gdi::BkMode::Transparent);
    const QString text = QStringLiteral("田口");
    const QSize extent = dc.textExtent(text);
    gdi::Path path;
    path.addText(QPoint(30, 20), dc.font(), text);
    // A pen would draw round the outlines and add pixels that lie on no hatch line.
    dc.select(gdi::Pen::null());
    dc.select(gdi::Brush::hatch(gdi::Hatch::Cross, Qt::black));
    ASSERT_TRUE(dc.fillPath(path));
    const QRect ink = inkBox(dc);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(30, 20, extent.width(), extent.height()).contains(ink));
    EXPECT_GT(ink.width(), extent.width() / 2);
    // The strokes show the hatch: every pixel set lies on one of its lines.
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            // The hatch repeats every 8 pixels from the image's corner, not from the text. Started
            // at the text's (30, 20) it would put a line at x = 30, where 30 % 8 is 6.
            if (qGray(dc.image().pixel(x, y)) < 128) {
                ASSERT_TRUE(x % 8 == 0 || y % 8 == 0) << x << "," << y;
            }
        }
    }
}

}  // namespace
