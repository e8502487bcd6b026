#include "tests/engine/support/FormFixture.h"

#include "engine/forms/Form.h"
#include "engine/forms/FormLayout.h"
#include "engine/forms/Page.h"
#include "engine/include/mlreport.h"
#include "engine/instance/MlContext.h"
#include "engine/render/GridDrawing.h"
#include "engine/render/PatternBitmaps.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextDrawing.h"
#include "engine/render/TextFonts.h"
#include "platform/gdi/BitmapDC.h"
#include "platform/gdi/MetafileDC.h"
#include "platform/sjis/Sjis.h"

#include "support/EmfRecords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using formfixture::poke16;
using formfixture::poke32;
using mlform::fieldOffset;
using mlform::kFontFields;
using mlform::kGridFields;
using mlform::kTextFields;

namespace {

constexpr int kDpi = 200;  // one twip in 7.2 pixels: 720 twips = 100 pixels
constexpr std::uint32_t kRed = 0x0000FF;

void poke8(QByteArray& bytes, int offset, std::uint8_t value)
{
    bytes[offset] = char(value);
}

QByteArray fontRecord(const QString& face)
{
    QByteArray record(mlform::kFontRecordSize, '\0');
    const QByteArray name = sjis::fromUnicode(face);
    poke16(record, fieldOffset(kFontFields, "trueType"), 1);
    poke16(record, fieldOffset(kFontFields, "nameLength"), std::int16_t(name.size()));
    record.replace(fieldOffset(kFontFields, "name"), int(name.size()), name);
    poke8(record, fieldOffset(kFontFields, "charSet"), 128);
    return record;
}

// A TEXT record of 10.5 points in font 0, normal spacing, with its box in twips.
QByteArray textRecord(int x, int y, int width, int height)
{
    QByteArray r(mlform::kRecordSize[mlform::kText], '\0');
    const auto at = [](const char* name) { return fieldOffset(kTextFields, name); };
    poke16(r, at("valid"), 1);
    poke16(r, at("widthPercent"), 100);
    poke16(r, at("size"), 105);
    poke8(r, at("lineSpacing"), 128);
    poke8(r, at("charSpacing"), 128);
    poke16(r, at("underlineGap"), 50);
    poke32(r, at("x"), x);
    poke32(r, at("y"), y);
    poke32(r, at("width"), width);
    poke32(r, at("height"), height);
    return r;
}

// Pixels that are not white, and where they are.
struct Ink {
    int count = 0;
    QRect bounds;
};

Ink inkOf(const gdi::BitmapDC& dc)
{
    Ink ink;
    const QImage& image = dc.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                ++ink.count;
                ink.bounds = ink.bounds.united(QRect(x, y, 1, 1));
            }
    return ink;
}

bool dark(const gdi::BitmapDC& dc, int x, int y)
{
    return qGray(dc.image().pixel(x, y)) < 128;
}

// A printer-like bitmap at 200 dpi that is both the drawing and the reference context.
class TextDrawingTest : public ::testing::Test {
protected:
    TextDrawingTest()
    {
        state.binding.kind = ML_KIND_PRINTER;
        state.binding.drawResolution = kDpi;
        state.binding.referenceResolution = kDpi;
        state.binding.drawPixelSize = 144000 / kDpi;
        state.binding.referencePixelSize = 144000 / kDpi;
        form.setFonts({fontRecord(QStringLiteral("ＭＳ ゴシック"))});
    }

    MlRenderTarget target(int colorMode = 1, bool clip = false)
    {
        MlRenderTarget t{dc, dc, state, form, patterns};
        t.colorMode = colorMode;
        t.clipText = clip;
        return t;
    }

    void draw(const QByteArray& record, const char* utf8, int colorMode = 1, bool clip = false)
    {
        MlRenderTarget t = target(colorMode, clip);
        drawTextObject(t, MlRecord(record.constData(), int(record.size())), sjis::fromUnicode(QString::fromUtf8(utf8)));
    }

    gdi::BitmapDC dc{QSize(900, 700), kDpi, kDpi};
    MlRenderState state;
    MlForm form;
    MlPatternBitmaps patterns;
};

TEST_F(TextDrawingTest, TextPixelsLieInsideItsBox)
{
    // Box (100, 100) to (500, 300) pixels.
    draw(textRecord(720, 720, 2880, 1440), "ABC漢字かな");
    const Ink ink = inkOf(dc);
    ASSERT_GT(ink.count, 50);
    EXPECT_TRUE(QRect(100, 100, 400, 200).contains(ink.bounds))
        << ink.bounds.x() << "," << ink.bounds.y() << " " << ink.bounds.width() << "x" << ink.bounds.height();
}

// A metafile keeps the characters: a form's text reaches it as text records, not as the glyphs'
// shapes that the bitmaps are drawn with.
TEST_F(TextDrawingTest, AMetafileReceivesTheCharacters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.emf"));
    {
        std::unique_ptr<gdi::MetafileDC> emf = gdi::MetafileDC::create(path, dc.caps(), QSize(10000, 5000));
        ASSERT_TRUE(emf);
        MlRenderTarget t{*emf, *emf, state, form, patterns};
        drawTextObject(t, MlRecord(textRecord(720, 720, 5760, 1440).constData(), mlform::kRecordSize[mlform::kText]),
                       sjis::fromUnicode(QStringLiteral("ABC漢字かな")));
        ASSERT_TRUE(emf->close());
    }
    EXPECT_EQ(testsupport::emfTexts(path), QStringLiteral("ABC漢字かな"));
}

TEST_F(TextDrawingTest, MarginsMoveTheText)
{
    QByteArray record = textRecord(720, 720, 2880, 1440);
    // 50 tenths of a millimetre at 200 dpi: 5000 / (2540000 / 200) = 39 pixels.
    poke16(record, fieldOffset(kTextFields, "marginLeft"), 50);
    draw(record, "ABC");
    const Ink ink = inkOf(dc);
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.bounds.left(), 139);
}

struct ClipCase {
    const char* name;
    bool clip;
    bool staysInside;
};

class TextClipTest : public TextDrawingTest, public ::testing::WithParamInterface<ClipCase> { };

TEST_P(TextClipTest, ClippingKeepsTheTextInTheWidenedBox)
{
    // Box (100, 100) to (300, 150): two double-byte cells wide, lines of 29 pixels overflow it downwards.
    draw(textRecord(720, 720, 1440, 360), "あいうえおかきくけこさしすせそ", 1, GetParam().clip);
    const Ink ink = inkOf(dc);
    ASSERT_GT(ink.count, 0);
    // Widened: one character (32 × 105 units = 29 pixels) left and right, one pitch (29) upwards.
    const QRect widened(QPoint(100 - 29, 100 - 29), QPoint(300 + 29 - 1, 150 - 1));
    EXPECT_EQ(widened.contains(ink.bounds), GetParam().staysInside);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextClipTest,
                         ::testing::Values(ClipCase{"Clipped", true, true}, ClipCase{"Unclipped", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ColorCase {
    const char* name;
    int colorMode;
    bool red;
};

class TextColorTest : public TextDrawingTest, public ::testing::WithParamInterface<ColorCase> { };

TEST_P(TextColorTest, ColourModeZeroDrawsBlack)
{
    QByteArray record = textRecord(720, 720, 2880, 1440);
    poke32(record, fieldOffset(kTextFields, "color"), std::int32_t(kRed));
    draw(record, "漢字", GetParam().colorMode);
    int reddish = 0;
    int inked = 0;
    const QImage& image = dc.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Qt::white)
                continue;
            ++inked;
            if (c.red() > c.green() + 60)
                ++reddish;
        }
    ASSERT_GT(inked, 0);
    EXPECT_EQ(reddish > 0, GetParam().red);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextColorTest,
                         ::testing::Values(ColorCase{"Monochrome", 0, false}, ColorCase{"Colour", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextDrawingTest, UnderlineRunsBelowTheLine)
{
    QByteArray record = textRecord(720, 720, 2880, 1440);
    poke8(record, fieldOffset(kTextFields, "underline"), 5);
    draw(record, "AB");
    // The line box is one character size high (3360 units = 29 pixels): the underline on row 100 + 29,
    // from the line's start to the end of "B".
    const int y = 129;
    EXPECT_TRUE(dark(dc, 101, y));
    EXPECT_TRUE(dark(dc, 110, y));
    EXPECT_FALSE(dark(dc, 101, y + 1));
    EXPECT_FALSE(dark(dc, 300, y));
}

TEST_F(TextDrawingTest, FontsAreMadeOncePerKey)
{
    MlRenderTarget t = target();
    MlTextFonts& fonts = mlTextFonts(t);
    const MlFontKey key{0, 105, 100, 0, false, false};
    const MlTextFont* first = &fonts.select(t, key);
    EXPECT_EQ(&fonts.select(t, key), first);
    EXPECT_EQ(&fonts.select(t, MlFontKey{0, 120, 100, 0, false, false}) == first, false);
    // Going back to the first style finds its pair with what it measured.
    EXPECT_EQ(&fonts.select(t, key), first);
    // The measuring font is 32 units per tenth of a point; the output font 100 × 105 × 2 / 720 = 29
    // pixels. The form's face is one an IPA face stands in for: the height is its em (negative).
    EXPECT_EQ(first->measuring().spec().height, -3360);
    EXPECT_EQ(first->output().spec().height, -29);
    // It measures as the face it stands in for, whose cell is its em; it draws at the exact em.
    EXPECT_EQ(first->extent(0x8ABF).height, 3360);
    EXPECT_DOUBLE_EQ(first->outputFace().pixelSize(), 100 * 105 * 2 / 720.0);
    // Character set 128: the width is half the height times the width percent.
    EXPECT_EQ(first->measuring().spec().width, 1680);
    EXPECT_EQ(dc.font(), first->output());
}

// From about 50 points on the measuring font's own ascent and descent come out negative; texts of
// 72 and 200 points measure ten and about 27.8 times the same texts at 7.2 points.
TEST_F(TextDrawingTest, LargeTextsMeasureInProportion)
{
    MlRenderTarget t = target();
    MlTextFonts& fonts = mlTextFonts(t);
    const mltext::CharCode kan = 0x8ABF;  // 漢
    const mltext::CharCode a = 'A';
    const MlTextFont& small = fonts.select(t, MlFontKey{0, 72, 100, 0, false, false});
    const mltext::CharExtent smallKan = small.extent(kan);
    const mltext::CharExtent smallA = small.extent(a);
    ASSERT_GT(smallKan.height, 0);
    for (const int size : {720, 2000}) {
        SCOPED_TRACE(size);
        const MlTextFont& large = fonts.select(t, MlFontKey{0, size, 100, 0, false, false});
        const double ratio = size / 72.0;
        EXPECT_NEAR(large.extent(kan).height, smallKan.height * ratio, smallKan.height * ratio / 100);
        EXPECT_NEAR(large.extent(kan).width, smallKan.width * ratio, smallKan.width * ratio / 100);
        EXPECT_NEAR(large.extent(a).width, smallA.width * ratio, smallA.width * ratio / 100);
    }
}

TEST(TextFontsTest, VerticalFacesAreTheTwoAtFaces)
{
    EXPECT_TRUE(mlIsVerticalFace(QStringLiteral("@ＭＳ 明朝")));
    EXPECT_TRUE(mlIsVerticalFace(QStringLiteral("@ＭＳ ゴシック")));
    EXPECT_FALSE(mlIsVerticalFace(QStringLiteral("ＭＳ 明朝")));
    EXPECT_FALSE(mlIsVerticalFace(QStringLiteral("@ＭＳ Ｐゴシック")));
}

TEST(TextFontsTest, WidthRuleDependsOnTheCharacterSet)
{
    MlFontEntry shiftJis;
    shiftJis.charSet = 128;
    MlFontEntry latin;
    latin.charSet = 0;
    const MlFontKey normal{0, 100, 100, 0, false, false};
    const MlFontKey narrow{0, 100, 50, 30, true, true};
    EXPECT_EQ(mlMeasuringFontSpec(normal, shiftJis).width, 1600);
    EXPECT_EQ(mlMeasuringFontSpec(normal, latin).width, 0);
    const gdi::Font::Spec spec = mlMeasuringFontSpec(narrow, latin);
    EXPECT_EQ(spec.width, 800);
    EXPECT_EQ(spec.escapement, 300);
    EXPECT_EQ(spec.weight, 700);
    EXPECT_TRUE(spec.italic);
}

// A page with one grid: 2 columns of 1440 twips (200 pixels) and 2 rows in a box of
// (100, 100) to (500, 300) pixels, every line kind 1 (one printer pixel).
class GridDrawingTest : public TextDrawingTest {
protected:
    GridDrawingTest()
    {
        QByteArray r(mlform::kRecordSize[mlform::kGrid], '\0');
        const auto at = [](const char* name) { return fieldOffset(kGridFields, name); };
        const QByteArray definition = "G\t2\t2\t\t1440\t0\t0\t0\t\t1440\t0\t0\t0\t1\t1\t1";
        poke16(r, at("valid"), 1);
        poke16(r, at("length"), std::int16_t(definition.size()));
        poke32(r, at("x"), 720);
        poke32(r, at("y"), 720);
        poke32(r, at("width"), 2880);
        poke32(r, at("height"), 1440);
        poke8(r, at("charSpacing"), 128);
        poke16(r, at("size"), 105);
        poke16(r, at("widthPercent"), 100);
        r.replace(at("chunk"), int(definition.size()), definition);
        page.setObjects(mlform::kGrid, r);
    }

    void drawGrid()
    {
        MlRenderTarget t = target();
        drawGridObject(t, page, 0);
    }

    MlPage page;
};

TEST_F(GridDrawingTest, WithoutStoredRowsDrawsNothing)
{
    drawGrid();
    EXPECT_EQ(inkOf(dc).count, 0);
}

TEST_F(GridDrawingTest, FrameAndLinesLieWhereTheGridPutsThem)
{
    page.setGridRow(0, 0,
                    QByteArray("12\x07"
                               "AB"));
    drawGrid();
    for (const QPoint p : {QPoint(100, 100), QPoint(500, 100), QPoint(100, 300), QPoint(500, 300), QPoint(250, 100),
                           QPoint(250, 300), QPoint(100, 250), QPoint(500, 250)})
        EXPECT_TRUE(dark(dc, p.x(), p.y())) << "frame " << p.x() << "," << p.y();
    // The row line at 100 + 1440 / 2 twips = 200, the column line at 100 + 200 = 300.
    EXPECT_TRUE(dark(dc, 450, 200));
    EXPECT_TRUE(dark(dc, 300, 280));
    EXPECT_FALSE(dark(dc, 450, 201));
    EXPECT_FALSE(dark(dc, 301, 280));
    EXPECT_FALSE(dark(dc, 99, 250));
    // The cells' texts stay in the first row's cells; the second row has none.
    const Ink ink = inkOf(dc);
    int textInSecondRow = 0;
    for (int y = 202; y < 299; ++y)
        for (int x = 102; x < 499; ++x)
            if (x != 300 && dark(dc, x, y))
                ++textInSecondRow;
    EXPECT_EQ(textInSecondRow, 0);
    int textInFirstRow = 0;
    for (int y = 102; y < 199; ++y)
        for (int x = 102; x < 499; ++x)
            if (x != 300 && dark(dc, x, y))
                ++textInFirstRow;
    EXPECT_GT(textInFirstRow, 0);
    EXPECT_TRUE(QRect(100, 100, 401, 201).contains(ink.bounds));
}

TEST_F(GridDrawingTest, LineKindZeroDrawsNoLine)
{
    const QByteArray definition = "G\t1\t1\t\t2880\t0\t0\t0\t0\t0\t0";
    QByteArray r = page.record(mlform::kGrid, 0).bytes(0, mlform::kRecordSize[mlform::kGrid]).toByteArray();
    poke16(r, fieldOffset(kGridFields, "length"), std::int16_t(definition.size()));
    r.replace(fieldOffset(kGridFields, "chunk"), 56, definition.leftJustified(56, '\0'));
    page.setObjects(mlform::kGrid, r);
    page.setGridRow(0, 0, QByteArray("X"));
    drawGrid();
    EXPECT_FALSE(dark(dc, 100, 100));
    EXPECT_FALSE(dark(dc, 300, 300));
    EXPECT_GT(inkOf(dc).count, 0);
}

}  // namespace
