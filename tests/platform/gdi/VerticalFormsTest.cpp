/*
 * Checks which characters get a separate glyph in vertical text, and that glyph runs land where
 * ordinary text does. A table of characters is put to VerticalForms, which answers 0 for no form.
 * A second table draws one character through textOut and through glyphRunOut into two bitmaps and
 * compares the images. The remaining tests cover the clip and the filling of a run's outlines. A
 * run is always drawn with the font it was built from selected in the context.
 */
#include "platform/gdi/VerticalForms.h"
#include "platform/fonts/Fonts.h"
#include "platform/gdi/BitmapDC.h"
#include "platform/gdi/Path.h"

#include <QRawFont>
#include <QRect>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

QRect inkBox(const gdi::BitmapDC& dc)
{
    QRect box;
    for (int y = 0; y < dc.image().height(); ++y) {
        for (int x = 0; x < dc.image().width(); ++x) {
            // Grey value decides, whatever the colour: text in (0, 0, 200) comes to 31 and a pure
            // red background to 87, so both count as ink.
            if (qGray(dc.image().pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Escapement comes before width here, so a third argument turns the text and only a fourth one
// stretches it.
gdi::Font fontOf(const QString& face, int height, int escapement = 0, int width = 0)
{
    gdi::Font::Spec spec;
    spec.face = face;
    spec.height = height;
    spec.width = width;
    spec.escapement = escapement;
    return gdi::Font(spec);
}

const QString kVerticalMincho = QStringLiteral("@") + fonts::kMincho;

struct FormCase {
    // Becomes the last part of the test's name, so it must be unique in its table and made of
    // letters, digits and underscores.
    const char* name;
    QString face;
    const char* character;
    bool hasForm;
};

class VerticalFormsTest : public ::testing::TestWithParam<FormCase> { };

TEST_P(VerticalFormsTest, OnlyCharactersTheFontTurnsHaveAForm)
{
    const FormCase& c = GetParam();
    const gdi::VerticalForms forms(fontOf(c.face, 40));
    const QString character = QString::fromUtf8(c.character);
    const quint32 glyph = forms.glyphOf(character);
    // Glyph 0 is the font's missing glyph and can never be a real form, which frees it to mean
    // none.
    EXPECT_EQ(glyph != 0, c.hasForm);
    if (glyph != 0) {
        // The character map gives the upright glyph, with no substitution for vertical text. A
        // form equal to it would mean that nothing was turned.
        const QList<quint32> upright = QRawFont::fromFont(fontOf(c.face, 40).qfont()).glyphIndexesForString(character);
        ASSERT_EQ(upright.size(), 1);
        EXPECT_NE(glyph, upright.front());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VerticalFormsTest,
                         ::testing::Values(FormCase{"FullStop", kVerticalMincho, "。", true},
                                           FormCase{"Comma", kVerticalMincho, "、", true},
                                           FormCase{"LongVowel", kVerticalMincho, "ー", true},
                                           FormCase{"Bracket", kVerticalMincho, "「", true},
                                           FormCase{"SmallKana", kVerticalMincho, "ゃ", true},
                                           FormCase{"GothicFullStop", QStringLiteral("@") + fonts::kGothic, "。", true},
                                           FormCase{"Ideograph", kVerticalMincho, "漢", false},
                                           FormCase{"Kana", kVerticalMincho, "か", false},
                                           // A Latin face without the feature: nothing to turn.
                                           FormCase{"LatinFace", QStringLiteral("DejaVu Sans"), "—", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run of a text's upright glyphs: glyphRunOut must put them where textOut puts the text.
QGlyphRun uprightRun(const gdi::Font& font, const QString& text)
{
    QGlyphRun run;
    const QRawFont raw = QRawFont::fromFont(font.qfont());
    run.setRawFont(raw);
    // Characters are mapped one by one without shaping, which is enough for the single ideographs
    // used here.
    run.setGlyphIndexes(raw.glyphIndexesForString(text));
    // A run needs one position for each glyph, so with this single entry the text must map to one
    // glyph. It stays at the origin, as the place on the bitmap is given to glyphRunOut.
    run.setPositions({QPointF(0, 0)});
    return run;
}

struct PlacementCase {
    const char* name;
    int escapement;
    bool opaque;
    int width;  // of a half-width character; 0 the face's own
};

class GlyphRunPlacementTest : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(GlyphRunPlacementTest, GlyphRunDrawsWhereTextOutDraws)
{
    const PlacementCase& c = GetParam();
    // The narrowed case asks for 12 pixels a half-width character, a quarter of the height, so the
    // glyph run has to be squeezed just as the text is.
    const gdi::Font font = fontOf(fonts::kMincho, 48, c.escapement, c.width);
    const QString text = QStringLiteral("漢");
    gdi::BitmapDC byText(QSize(160, 160), 96, 96);
    gdi::BitmapDC byGlyph(QSize(160, 160), 96, 96);
    // Both contexts get the same settings, which leaves the drawing call as the one difference
    // between the images.
    for (gdi::BitmapDC* dc : {&byText, &byGlyph}) {
        dc->select(font);
        dc->setTextColor(QColor(0, 0, 200));
        dc->setBkColor(QColor(255, 0, 0));
        dc->setBkMode(c.opaque ? gdi::BkMode::Opaque : gdi::BkMode::Transparent);
    }
    // Turned by 900 tenths of a degree, the 48 pixel cell goes up from y = 90 to about 42 and
    // right from x = 50 to about 98, still inside the image.
    ASSERT_TRUE(byText.textOut(50, 90, text));
    ASSERT_TRUE(byGlyph.glyphRunOut(50, 90, uprightRun(font, text)));
    // Two blank images would be equal as well, so there must be something drawn first.
    ASSERT_FALSE(inkBox(byText).isEmpty());
    // Compares whole images, so soft edges and the background's extent have to match too.
    EXPECT_EQ(byGlyph.image(), byText.image());
}

INSTANTIATE_TEST_SUITE_P(Cases, GlyphRunPlacementTest,
                         ::testing::Values(PlacementCase{"Upright", 0, false, 0}, PlacementCase{"Opaque", 0, true, 0},
                                           PlacementCase{"Turned", 900, false, 0},
                                           PlacementCase{"Narrowed", 0, true, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlyphRunOut, KeepsToTheClip)
{
    gdi::BitmapDC dc(QSize(120, 80), 96, 96);
    const gdi::Font font = fontOf(fonts::kMincho, 60);
    dc.select(font);
    dc.setBkMode(gdi::BkMode::Transparent);
    dc.intersectClipRect(0, 0, 40, 80);
    ASSERT_TRUE(dc.glyphRunOut(10, 10, uprightRun(font, QStringLiteral("漢"))));
    const QRect ink = inkBox(dc);
    ASSERT_FALSE(ink.isEmpty());
    // The clip's right edge 40 is exclusive and QRect::right() is the last column inside, hence
    // 39. Equality also shows that the glyph reached the edge and was cut there.
    EXPECT_EQ(ink.right(), 39);
}

TEST(GlyphRunOut, OutlinesFillWhereTheGlyphsDraw)
{
    const gdi::Font font = fontOf(kVerticalMincho, 60);
    const gdi::VerticalForms forms(font);
    const quint32 glyph = forms.glyphOf(QStringLiteral("「"));
    ASSERT_NE(glyph, 0u);
    gdi::BitmapDC drawn(QSize(120, 120), 96, 96);
    gdi::BitmapDC outlined(QSize(120, 120), 96, 96);
    for (gdi::BitmapDC* dc : {&drawn, &outlined}) {
        dc->select(font);
        dc->setBkMode(gdi::BkMode::Transparent);
    }
    ASSERT_TRUE(drawn.glyphRunOut(30, 20, forms.run(glyph)));
    // The outlines are painted with pen and brush; a visible pen would widen them past the drawn
    // glyph.
    outlined.select(gdi::Pen::null());
    outlined.select(gdi::Brush::solid(Qt::black));
    ASSERT_TRUE(outlined.strokeAndFillGlyphRun(30, 20, forms.run(glyph)));
    const QRect a = inkBox(drawn);
    const QRect b = inkBox(outlined);
    ASSERT_FALSE(a.isEmpty());
    // Text and filled paths soften their edges differently, so the boxes may differ by 4 pixels
    // over the four sides together. Were the second box empty, its sides at 0 and -1 would be far
    // from a glyph near (30, 20), and the sum would fail.
    EXPECT_LE(std::abs(a.left() - b.left()) + std::abs(a.top() - b.top()) + std::abs(a.right() - b.right())
                  + std::abs(a.bottom() - b.bottom()),
              4)
        << a.x() << "," << a.y() << " " << a.width() << "x" << a.height() << " / " << b.x() << "," << b.y() << " "
        << b.width() << "x" << b.height();
}

}  // namespace
