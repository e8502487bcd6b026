/*
 * Exercises the engine's direct drawing calls by drawing on a bitmap page and reading the pixels
 * back. A drawing test sets brush, frame, colours or font on the fixture's handle, makes the
 * calls, and takes the finished image from endPage(); settings have to precede the draw they are
 * meant to affect. Box coordinates in hundredths of a millimetre go through px() to reach the
 * pixel to probe, and small helpers decide whether ink is there. The parameterised suites look at
 * return codes alone, feeding values at and beyond the accepted limits. The last two tests do
 * without the fixture: one opens a handle of its own, the other looks up ordinals.
 */
#include "engine/include/mlreport.h"
#include "tests/engine/support/BitmapPage.h"

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// "ＭＳ ゴシック" in CP932.
constexpr const char* kGothic = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";
// Red sits in the lowest byte, the reverse of Qt's 0xRRGGBB; the extended box test expects this
// value to come out as Qt::red.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kWhite = 0xFFFFFF;

// Adds pixel reading to BitmapPage, which supplies handle(), dpi() and endPage(). The image
// helpers are static and take the image as an argument, so a test can compare several pages.
class DirectDrawing : public BitmapPage {
protected:
    // Hundredths of a millimetre from the page origin as pixels of the page, as the engine converts them.
    int px(int64_t hundredths) const { return int(hundredths * 1000 / 1763 * dpi() / 1440); }
    // The match is exact, so a pixel that smoothing has made slightly grey counts as ink.
    static bool isWhite(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::white); }
    // The columns from the first to the last one with a pixel that is not white; -1, -1 for none.
    static std::pair<int, int> inkColumns(const QImage& image)
    {
        int first = -1;
        int last = -1;
        // Each column is scanned only down to its first inked pixel. The first such column fixes
        // `first` for good, while `last` moves on with every later one, so gaps between glyphs do
        // not end the range.
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (!isWhite(image, x, y)) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return {first, last};
    }
    // Looks at the 3 by 3 block around the point, which absorbs a rounding difference of one pixel
    // in a thin line. The point must lie at least one pixel inside the image: outside it
    // pixelColor gives an invalid colour, which is not white and would count as ink.
    static bool setNear(const QImage& image, int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!isWhite(image, x + dx, y + dy))
                    return true;
            }
        }
        return false;
    }
};

TEST_F(DirectDrawing, RoundedCornersTakeTheShorterSideWhenTheRadiusIsLarger)
{
    // Filled without outline, so the corner pixels show the radius alone.
    ASSERT_EQ(mlSetLong(handle(), ML_BRUSH, 1), 0);
    ASSERT_EQ(mlSetLong(handle(), ML_FRAME, 0), 0);
    const auto drawn = [&](int32_t radius) {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // lambda has to return an image.
        EXPECT_EQ(mlDrawBox(handle(), 1000, 1000, 4000, 3000, radius, 0xF), 0);
        return endPage();
    };
    const QImage large = drawn(5000);
    const QImage shorterSide = drawn(2000);
    const QImage smaller = drawn(1000);
    // Two null images compare equal, so without this check the comparison below would also pass
    // when no page was produced.
    ASSERT_FALSE(large.isNull());
    // The box is 3000 wide and 2000 high. A radius of 5000 has to give the same picture as 2000,
    // the shorter side, while 1000 is below that limit and must look different.
    EXPECT_EQ(large, shorterSide);
    EXPECT_NE(large, smaller);
    // The corner pixel itself is outside the rounding, the box's centre inside it.
    EXPECT_TRUE(isWhite(large, px(1000), px(1000)));
    EXPECT_FALSE(isWhite(large, px(2500), px(2000)));
}

TEST_F(DirectDrawing, SquareBoxOutlineTakesInItsRightAndBottom)
{
    ASSERT_EQ(mlSetLong(handle(), ML_BRUSH, 1), 0);
    ASSERT_EQ(mlSetLong(handle(), ML_FRAME, 1), 0);
    ASSERT_EQ(mlDrawBox(handle(), 1000, 1000, 2000, 2000, 0, 0xF), 0);
    const QImage page = endPage();
    EXPECT_FALSE(isWhite(page, px(1000), px(1000)));
    EXPECT_FALSE(isWhite(page, px(2000), px(2000)));
    // One pixel beyond the corner, in pixels and not in hundredths. At 96 dpi px(2000) is 2000000
    // / 1763 = 1134, then 1134 * 96 / 1440 = 75, so pixel 75 is inked and 76 is white.
    EXPECT_TRUE(isWhite(page, px(2000) + 1, px(2000) + 1));
}

struct PolygonCase {
    // Becomes the test's name suffix, so it may hold only letters, digits and underscores; hence
    // "minus_1" instead of a sign. The same goes for the other case tables.
    const char* what;
    int32_t closed;
    int32_t straight;
    const char* points;
};

class PolygonArguments : public DirectDrawing, public ::testing::WithParamInterface<PolygonCase> { };

TEST_P(PolygonArguments, AreRefused)
{
    const PolygonCase& c = GetParam();
    EXPECT_EQ(mlDrawPolygon(handle(), c.closed, c.straight, c.points), ML_ERR_PARAMETER);
}

// Each case spoils one argument of an otherwise valid closed triangle, so a refusal points at that
// argument. The malformed lists keep six comma-separated parts, so their number of coordinates is
// not what refuses them; "two_points" is the one that is short.
INSTANTIATE_TEST_SUITE_P(DirectDrawing, PolygonArguments,
                         ::testing::Values(PolygonCase{"two_points", 1, 1, "0,0,1000,0"},
                                           PolygonCase{"closed_2", 2, 1, "0,0,1000,0,1000,1000"},
                                           PolygonCase{"straight_minus_1", 1, -1, "0,0,1000,0,1000,1000"},
                                           PolygonCase{"eleven_characters", 1, 1, "0,0,1000,0,10000000000,1000"},
                                           PolygonCase{"not_a_number", 1, 1, "0,0,1000,0,x,1000"},
                                           PolygonCase{"empty_part", 1, 1, "0,0,,0,1000,1000"},
                                           PolygonCase{"null", 1, 1, nullptr}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(DirectDrawing, SmoothOpenCurveOfThreePointsBendsAtTheMiddlePoint)
{
    ASSERT_EQ(mlSetLong(handle(), ML_FRAME, 1), 0);
    ASSERT_EQ(mlDrawPolygon(handle(), 0, 0, "1000,1000,6000,1000,6000,6000"), 0);
    // With the points used here x is (1000 + 6 * 6000 + 6000) / 8 = 5375 and y is (1000 + 6 * 1000
    // + 6000) / 8 = 1625.
    const QImage page = endPage();
    // The segment's half-way point with the middle point as both control points, (P0 + 6 P1 + P2) / 8.
    EXPECT_TRUE(setNear(page, px(5375), px(1625)));
    EXPECT_TRUE(setNear(page, px(1000), px(1000)));
    // The straight polyline would pass the corner; the curve stays inside it.
    EXPECT_FALSE(setNear(page, px(6000), px(1000)));
}

TEST_F(DirectDrawing, StraightOpenPolygonPassesItsCorner)
{
    ASSERT_EQ(mlSetLong(handle(), ML_FRAME, 1), 0);
    // The same three points as in the curve test with only the straight flag changed, so the two
    // expectations swap. The curve's half-way point is 625 away from both straight segments, about
    // 23 pixels at 96 dpi, far outside the reach of setNear.
    ASSERT_EQ(mlDrawPolygon(handle(), 0, 1, "1000,1000,6000,1000,6000,6000"), 0);
    const QImage page = endPage();
    EXPECT_TRUE(setNear(page, px(6000), px(1000)));
    EXPECT_FALSE(setNear(page, px(5375), px(1625)));
}

struct FontCase {
    const char* what;
    int32_t size;
    int32_t italic;
    int32_t bold;
    int32_t widthPercent;
    int32_t angle;
    // The return code wanted from mlSetFont: 0 for accepted, otherwise the error. Accepted and
    // refused values can thus share one table.
    int32_t expected;
};

class FontSettings : public DirectDrawing, public ::testing::WithParamInterface<FontCase> { };

TEST_P(FontSettings, AreCheckedAgainstTheirRanges)
{
    const FontCase& c = GetParam();
    EXPECT_EQ(mlSetFont(handle(), kGothic, c.size, c.italic, c.bold, c.widthPercent, c.angle), c.expected);
}

// The limits are tested in pairs: angle 359 passes and 360 fails, size 2000 passes and 2001 fails,
// width 1000 passes and 1001 fails. Zero is refused for size and width but is a normal angle. The
// "width_1000" case also sets italic and bold to 1, which shows that value accepted for both.
INSTANTIATE_TEST_SUITE_P(DirectDrawing, FontSettings,
                         ::testing::Values(FontCase{"angle_360", 100, 0, 0, 100, 360, ML_ERR_PARAMETER},
                                           FontCase{"angle_359", 100, 0, 0, 100, 359, 0},
                                           FontCase{"size_2000", 2000, 0, 0, 100, 0, 0},
                                           FontCase{"size_2001", 2001, 0, 0, 100, 0, ML_ERR_PARAMETER},
                                           FontCase{"size_0", 0, 0, 0, 100, 0, ML_ERR_PARAMETER},
                                           FontCase{"italic_2", 100, 2, 0, 100, 0, ML_ERR_PARAMETER},
                                           FontCase{"bold_minus_1", 100, 0, -1, 100, 0, ML_ERR_PARAMETER},
                                           FontCase{"width_0", 100, 0, 0, 0, 0, ML_ERR_PARAMETER},
                                           FontCase{"width_1000", 100, 1, 1, 1000, 0, 0},
                                           FontCase{"width_1001", 100, 0, 0, 1001, 0, ML_ERR_PARAMETER}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(DirectDrawing, ExtendedBoxWithBrush1000FillsWithTheBackgroundAndKeepsTheColours)
{
    ASSERT_EQ(mlSetLong(handle(), ML_FRAME, 0), 0);
    ASSERT_EQ(mlSetLong(handle(), ML_TEXT_COLOR, kRed), 0);
    ASSERT_EQ(mlSetLong(handle(), ML_BK_COLOR, kWhite), 0);
    ASSERT_EQ(mlSetLong(handle(), ML_BRUSH, 1000), 0);
    // The page is white already, so this red box is laid underneath to make the white fill of the
    // extended box visible. The probe at 1500 hits the red margin, the one at 2500 the centre of
    // the inner box.
    ASSERT_EQ(mlDrawBox(handle(), 1000, 1000, 5000, 5000, 0, 0), 0);
    ASSERT_EQ(mlExtDrawBox(handle(), 2000, 2000, 3000, 3000, 0, 0), 0);
    // Afterwards brush 1000 fills in the text colour again.
    ASSERT_EQ(mlDrawBox(handle(), 6000, 1000, 7000, 2000, 0, 0), 0);
    const QImage page = endPage();
    EXPECT_EQ(page.pixelColor(px(1500), px(1500)), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(px(2500), px(2500)), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(px(6500), px(1500)), QColor(Qt::red));
}

TEST_F(DirectDrawing, ExtendedEllipseWithBrush1000FillsWithTheBackground)
{
    ASSERT_EQ(mlSetLong(handle(), ML_BK_COLOR, kWhite), 0);
    ASSERT_EQ(mlSetLong(handle(), ML_FRAME, 0), 0);
    ASSERT_EQ(mlSetLong(handle(), ML_BRUSH, 1000), 0);
    // No text colour is set in this test, so the plain box and the plain ellipse are expected in
    // black. The box again serves as the ground on which the white ellipse shows; the probes at
    // 3000, 3000 and 7000, 2000 are the centres of the two ellipses.
    ASSERT_EQ(mlDrawBox(handle(), 1000, 1000, 5000, 5000, 0, 0), 0);
    ASSERT_EQ(mlExtDrawEllipse(handle(), 2000, 2000, 4000, 4000), 0);
    ASSERT_EQ(mlDrawEllipse(handle(), 6000, 1000, 8000, 3000), 0);
    const QImage page = endPage();
    EXPECT_EQ(page.pixelColor(px(3000), px(3000)), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(px(1500), px(1500)), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(px(7000), px(2000)), QColor(Qt::black));
}

TEST_F(DirectDrawing, ArcShapeOutsideOneToThreeIsRefused)
{
    EXPECT_EQ(mlDrawArc(handle(), 1000, 1000, 3000, 3000, 3000, 2000, 1000, 2000, 4), ML_ERR_PARAMETER);
    EXPECT_EQ(mlDrawArc(handle(), 1000, 1000, 3000, 3000, 3000, 2000, 1000, 2000, 0), ML_ERR_PARAMETER);
    ASSERT_EQ(mlSetLong(handle(), ML_BRUSH, 1), 0);
    ASSERT_EQ(mlSetLong(handle(), ML_FRAME, 1), 0);
    // A pie of the upper half, counter-clockwise from the right to the left.
    ASSERT_EQ(mlDrawArc(handle(), 1000, 1000, 3000, 3000, 3000, 2000, 1000, 2000, 2), 0);
    const QImage page = endPage();
    // The ellipse's centre is 2000, 2000 and y grows downwards, so 1500 lies in the upper half and
    // 2500 in the lower. Swapping the start and end points would fill the other half.
    EXPECT_FALSE(isWhite(page, px(2000), px(1500)));
    EXPECT_TRUE(isWhite(page, px(2000), px(2500)));
}

TEST_F(DirectDrawing, LineRunsBetweenItsPoints)
{
    ASSERT_EQ(mlDrawLine(handle(), 1000, 2000, 5000, 2000), 0);
    const QImage page = endPage();
    EXPECT_FALSE(isWhite(page, px(3000), px(2000)));
    // The 3 is in pixels and leaves room for the thickness of the stroke.
    EXPECT_TRUE(isWhite(page, px(3000), px(2000) + 3));
}

// A text goes on a transparent background, whatever the instance's background colour and mode;
// in the vertical Mincho face running down the column, an opening bracket takes its vertical
// form, opening downwards with its long stroke across the column (a horizontal 「 is tall).
TEST_F(DirectDrawing, VerticalTextTakesTheBracketsFormOnATransparentBackground)
{
    // The leading @ is the Windows way of naming the vertical variant of a face.
    const char* verticalMincho = "@\x82\x6c\x82\x72 \x96\xbe\x92\xa9";
    // A colour that black text on white paper cannot produce, so a single pixel of it shows that
    // the background was painted.
    ASSERT_EQ(mlSetLong(handle(), ML_BK_COLOR, 0x00FF00), 0);
    ASSERT_EQ(mlSetLong(handle(), ML_BK_MODE, 2), 0);
    ASSERT_EQ(mlSetFont(handle(), verticalMincho, 300, 0, 0, 100, 0), 0);
    ASSERT_EQ(mlDrawText(handle(), 1000, 1000, 4000, 9000, 0, 0, 0, 1, 0, 0, 0, "\x81\x75"), 0);
    const QImage page = endPage();
    // Starts as a null rectangle, which a union ignores, and grows to the bounding box of the dark
    // pixels. Pixels with a grey value of 128 or more are left out, so faint smoothed edges do not
    // widen it.
    QRect ink;
    int green = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            green += page.pixel(x, y) == qRgb(0, 255, 0);
            if (qGray(page.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_EQ(green, 0);
    // Tells a page without any glyph apart from a glyph in the wrong form, which the next check is
    // for.
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.width(), ink.height()) << ink.width() << " x " << ink.height();
}

TEST_F(DirectDrawing, FittedTextFillsTheBoxWidth)
{
    ASSERT_EQ(mlSetFont(handle(), kGothic, 100, 0, 0, 100, 0), 0);
    ASSERT_EQ(mlExtDrawText(handle(), 1000, 1000, 4000, 2000, 0, "ABC"), 0);
    const QImage page = endPage();
    const auto [first, last] = inkColumns(page);
    // Both ends are inclusive, hence the 1. At 96 dpi px(3000) is 113 and px(300) is 11, so widths
    // from 102 to 124 pass. An empty page gives -1, -1 and a width of 1, which fails.
    const int width = last - first + 1;
    // About 30 mm: the fit is in whole character widths and the glyphs have side bearings.
    EXPECT_NEAR(width, px(3000), px(300));
    EXPECT_NEAR(first, px(1000), px(300));
}

TEST_F(DirectDrawing, FittedTextAlignedRightEndsAtTheBoxRightEdge)
{
    ASSERT_EQ(mlSetFont(handle(), kGothic, 100, 0, 0, 100, 0), 0);
    ASSERT_EQ(mlExtDrawText(handle(), 1000, 1000, 4000, 2000, 1, "ABC"), 0);
    const QImage page = endPage();
    // Only the right end is checked, since the alignment fixes that edge. At 96 dpi the last inked
    // column may lie 5 pixels to either side of column 151.
    EXPECT_NEAR(inkColumns(page).second, px(4000), px(150));
}

// An alignment of 3, an empty or null text and a box without width are refused as parameters. The
// last call has valid arguments and fails later, when the font is to be fitted, so it reports a
// different error.
TEST_F(DirectDrawing, FittedTextArgumentsAreChecked)
{
    EXPECT_EQ(mlExtDrawText(handle(), 1000, 1000, 4000, 2000, 3, "ABC"), ML_ERR_PARAMETER);
    EXPECT_EQ(mlExtDrawText(handle(), 1000, 1000, 4000, 2000, 0, ""), ML_ERR_PARAMETER);
    EXPECT_EQ(mlExtDrawText(handle(), 4000, 1000, 4000, 2000, 0, "ABC"), ML_ERR_PARAMETER);
    EXPECT_EQ(mlExtDrawText(handle(), 1000, 1000, 4000, 2000, 0, nullptr), ML_ERR_PARAMETER);
    // Narrower than a pixel per character: no font can be made.
    EXPECT_EQ(mlExtDrawText(handle(), 1000, 1000, 1010, 2000, 0, "ABC"), ML_ERR_FONT);
}

TEST_F(DirectDrawing, LaidOutTextStaysInItsBox)
{
    ASSERT_EQ(mlSetFont(handle(), kGothic, 200, 0, 0, 100, 0), 0);
    ASSERT_EQ(mlDrawText(handle(), 2000, 1000, 6000, 3000, 0, 0, 0, 0, 0, 0, 0, "ABC"), 0);
    const QImage page = endPage();
    const auto [first, last] = inkColumns(page);
    // On an empty page both columns are -1, and -1 would satisfy the upper bound below.
    ASSERT_GE(first, 0) << "nothing drawn";
    EXPECT_GE(first, px(2000));
    EXPECT_LE(last, px(6000));
}

TEST_F(DirectDrawing, LaidOutTextAlignedToTheEndMovesRight)
{
    ASSERT_EQ(mlSetFont(handle(), kGothic, 200, 0, 0, 100, 0), 0);
    ASSERT_EQ(mlDrawText(handle(), 2000, 1000, 6000, 3000, 0, 0, 0, 0, 2, 0, 0, "AB"), 0);
    const int startLast = inkColumns(endPage()).second;
    // Differs from the first call in the alignment alone, 1 instead of 0. The font is set once and
    // serves both pages, so the shift comes from the alignment.
    ASSERT_EQ(mlDrawText(handle(), 2000, 1000, 6000, 3000, 0, 0, 1, 0, 2, 0, 0, "AB"), 0);
    const int endLast = inkColumns(endPage()).second;
    EXPECT_GT(endLast, startLast + px(1000));
    // At a screen's resolution the characters' device advances are rounded up from the measuring space.
    EXPECT_NEAR(endLast, px(6000), px(400));
}

// The numbers stand in the order in which mlDrawText takes them, after the box and two further
// arguments.
struct TextCase {
    const char* what;
    int32_t align;
    int32_t direction;
    int32_t lineMode;
    int32_t breakRules;
    int32_t justify;
};

class TextArguments : public DirectDrawing, public ::testing::WithParamInterface<TextCase> { };

TEST_P(TextArguments, AreRefused)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(
        mlDrawText(handle(), 0, 0, 1000, 1000, 0, 0, c.align, c.direction, c.lineMode, c.breakRules, c.justify, "A"),
        ML_ERR_PARAMETER);
}

// One argument at a time is out of range and the others are 0, so the refusal can be traced to it.
// Line mode 3 is just above 2, which the alignment test uses successfully.
INSTANTIATE_TEST_SUITE_P(DirectDrawing, TextArguments,
                         ::testing::Values(TextCase{"align_4", 4, 0, 0, 0, 0}, TextCase{"direction_4", 0, 4, 0, 0, 0},
                                           TextCase{"line_mode_3", 0, 0, 3, 0, 0},
                                           TextCase{"break_rules_2", 0, 0, 0, 2, 0},
                                           TextCase{"justify_minus_1", 0, 0, 0, 0, -1}),
                         [](const auto& info) { return std::string(info.param.what); });

// Every direct call checks its handle first and needs a started document.
const std::vector<std::pair<const char*, std::function<int32_t(int32_t)>>>& directCalls()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Arguments other than the handle are meant to be acceptable; a bad one could bring its own
    // error in place of the handle or document error the test expects. A new direct call needs an
    // entry here to be covered.
    static const std::vector<std::pair<const char*, std::function<int32_t(int32_t)>>> calls = {
        {"line", [](int32_t h) { return mlDrawLine(h, 0, 0, 100, 100); }},
        {"box", [](int32_t h) { return mlDrawBox(h, 0, 0, 100, 100, 0, 0); }},
        {"ext_box", [](int32_t h) { return mlExtDrawBox(h, 0, 0, 100, 100, 0, 0); }},
        {"ellipse", [](int32_t h) { return mlDrawEllipse(h, 0, 0, 100, 100); }},
        {"ext_ellipse", [](int32_t h) { return mlExtDrawEllipse(h, 0, 0, 100, 100); }},
        {"arc", [](int32_t h) { return mlDrawArc(h, 0, 0, 100, 100, 100, 50, 0, 50, 1); }},
        {"polygon", [](int32_t h) { return mlDrawPolygon(h, 1, 1, "0,0,100,0,100,100"); }},
        {"font", [](int32_t h) { return mlSetFont(h, kGothic, 100, 0, 0, 100, 0); }},
        {"ext_text", [](int32_t h) { return mlExtDrawText(h, 0, 0, 1000, 500, 0, "A"); }},
        {"text", [](int32_t h) { return mlDrawText(h, 0, 0, 1000, 500, 0, 0, 0, 0, 0, 0, 0, "A"); }},
    };
    return calls;
}

TEST(DirectDrawingCalls, CheckTheHandleAndNeedADocument)
{
    // Opened without starting a document, which is the state the second expectation needs.
    const int32_t handle = mlOpen(ML_KIND_PRINTER, 0, 0, 0);
    ASSERT_GT(handle, 0);
    // The expectations are not fatal, so one failing call neither hides the rest nor skips
    // mlClose; `what` names the call in the message.
    for (const auto& [what, call] : directCalls()) {
        EXPECT_EQ(call(0), ML_ERR_HANDLE) << what;
        EXPECT_EQ(call(handle), ML_ERR_DOC_NOT_STARTED) << what;
    }
    mlClose(handle);
}

TEST(DirectDrawingCalls, AreFoundByTheirOrdinals)
{
    // A null pointer means that the ordinal is not found. The barcode call is looked up here
    // although directCalls() has no entry for it.
    for (const int32_t ordinal : {ML_ORD_DRAW_LINE, ML_ORD_DRAW_BOX, ML_ORD_EXT_DRAW_BOX, ML_ORD_DRAW_ELLIPSE,
                                  ML_ORD_EXT_DRAW_ELLIPSE, ML_ORD_DRAW_ARC, ML_ORD_DRAW_POLYGON, ML_ORD_SET_FONT,
                                  ML_ORD_EXT_DRAW_TEXT, ML_ORD_DRAW_TEXT, ML_ORD_DRAW_BARCODE})
        EXPECT_NE(mlProcByOrdinal(ordinal), nullptr) << ordinal;
}

}  // namespace
