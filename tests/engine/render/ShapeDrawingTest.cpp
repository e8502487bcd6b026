#include "engine/render/ShapeDrawing.h"
#include "platform/gdi/BitmapDC.h"
#include "tests/engine/support/DrawnPage.h"

#include <QRect>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int, int>;

std::set<Pixel> setPixels(const DrawnPage& page)
{
    std::set<Pixel> set;
    for (int y = 0; y < page.image().height(); ++y)
        for (int x = 0; x < page.image().width(); ++x)
            if (page.isSet(x, y))
                set.insert({x, y});
    return set;
}

QRect boundsOf(const std::set<Pixel>& pixels)
{
    QRect bounds;
    for (const auto& [x, y] : pixels)
        bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST(LineObject, LengthZeroSetsItsPixelAndTheRightNeighbour)
{
    DrawnPage page(QStringLiteral("line x=10 y=12 dx=0 dy=0 pen=1\n"));
    ASSERT_EQ(page.draw(1), 0);
    EXPECT_EQ(setPixels(page), (std::set<Pixel>{{10, 12}, {11, 12}}));
}

TEST(LineObject, PenZeroDrawsOnePixelWideWhateverTheScale)
{
    DrawnPage::Options options;
    options.scale = 400;
    // Twips 10 at scale 400 are device 40.
    DrawnPage page(QStringLiteral("line x=10 y=10 dx=10 dy=0 pen=0\n"), options);
    ASSERT_EQ(page.draw(1), 0);
    const QRect bounds = boundsOf(setPixels(page));
    EXPECT_EQ(bounds.top(), 40);
    EXPECT_EQ(bounds.height(), 1);
    EXPECT_EQ(bounds.left(), 40);
}

TEST(BoxObject, OutlineRunsAlongTheRightAndBottomEdges)
{
    DrawnPage page(QStringLiteral("box x=10 y=20 width=30 height=15 pen=1 brush=0\n"));
    ASSERT_EQ(page.draw(1), 0);
    std::set<Pixel> expected;
    for (int x = 10; x <= 40; ++x) {
        expected.insert({x, 20});
        expected.insert({x, 35});
    }
    for (int y = 20; y <= 35; ++y) {
        expected.insert({10, y});
        expected.insert({40, y});
    }
    EXPECT_EQ(setPixels(page), expected);
}

struct CornerCase {
    unsigned corners;
    bool topLeft, topRight, bottomLeft, bottomRight;  // rounded
};

TEST(BoxObject, CornerBitsRoundOnlyTheirCorners)
{
    const CornerCase cases[] = {
        {0x9, true, false, false, true},  {0x6, false, true, true, false},   {0xF, true, true, true, true},
        {0x1, true, false, false, false}, {0x0, false, false, false, false},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.corners);
        // 35 hundredths of a millimetre are 35 × 1000 / 1763 = 19 pixels at 1440 dpi.
        DrawnPage page(
            QStringLiteral("box x=10 y=10 width=100 height=100 pen=1 brush=0 radius=35 corners=%1\n").arg(c.corners));
        ASSERT_EQ(page.draw(1), 0);
        EXPECT_EQ(!page.isSet(10, 10), c.topLeft);
        EXPECT_EQ(!page.isSet(110, 10), c.topRight);
        EXPECT_EQ(!page.isSet(10, 110), c.bottomLeft);
        EXPECT_EQ(!page.isSet(110, 110), c.bottomRight);
        // The straight edges meet the corners 19 pixels before them.
        EXPECT_TRUE(page.isSet(10 + 19, 10));
        EXPECT_TRUE(page.isSet(10, 110 - 19));
        EXPECT_TRUE(page.isSet(60, 110));
        EXPECT_TRUE(page.isSet(110, 60));
    }
}

TEST(BoxObject, CornerRadiusIsLimitedByTheSmallerSide)
{
    // Height 100 twips = 176 hundredths of a millimetre = 99 pixels; the radius of 30 mm is cut to it.
    DrawnPage page(QStringLiteral("box x=10 y=10 width=180 height=100 pen=1 brush=0 radius=3000 corners=1\n"));
    ASSERT_EQ(page.draw(1), 0);
    EXPECT_TRUE(page.isSet(10 + 99, 10));
    EXPECT_TRUE(page.isSet(10, 10 + 99));
    EXPECT_FALSE(page.isSet(10 + 99 / 5, 10));
    EXPECT_FALSE(page.isSet(10, 10 + 99 / 5));
    EXPECT_TRUE(page.isSet(150, 10));
}

TEST(CircleObject, FillsItsBoxWithoutTheExtraPixel)
{
    DrawnPage page(QStringLiteral("circle x=10 y=10 width=40 height=20 pen=1 brush=1\n"));
    ASSERT_EQ(page.draw(1), 0);
    // The right and bottom edges stay outside the figure.
    const QRect bounds = boundsOf(setPixels(page));
    EXPECT_EQ(bounds.topLeft(), QPoint(10, 10));
    EXPECT_GE(bounds.right(), 48);
    EXPECT_LE(bounds.right(), 49);
    EXPECT_GE(bounds.bottom(), 28);
    EXPECT_LE(bounds.bottom(), 29);
    EXPECT_TRUE(page.isSet(30, 20));
}

struct ArcCase {
    int shape;
    bool radius;  // a line from the centre to the start
    bool chord;  // a line from the start to the end
    bool anything;
};

TEST(ArcObject, ShapesDrawCounterClockwiseFromStartToEnd)
{
    const ArcCase cases[] = {
        {1, false, false, true},  {2, true, false, true},   {3, false, true, true},
        {0, false, false, false}, {4, false, false, false},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.shape);
        // From the right middle to the top middle of the box 10..110: the upper right quarter.
        DrawnPage page(QStringLiteral("arc x=10 y=10 width=101 height=101 shape=%1 pen=1 brush=0 "
                                      "startX=101 startY=50 endX=50 endY=0\n")
                           .arg(c.shape));
        ASSERT_EQ(page.draw(1), 0);
        const std::set<Pixel> set = setPixels(page);
        EXPECT_EQ(!set.empty(), c.anything);
        if (set.empty())
            continue;
        EXPECT_EQ(page.isSet(85, 60), c.radius);
        EXPECT_EQ(page.isSet(85, 35), c.chord);
        // Counter-clockwise from the right to the top never passes the lower left.
        EXPECT_LE(boundsOf(set).bottom(), 61);
        EXPECT_GE(boundsOf(set).left(), 59);
    }
}

TEST(PolygonObject, StraightClosedIsFilledAndOpenIsAPolyline)
{
    DrawnPage closed(QStringLiteral("polygon lineType=1 closed=1 pen=1 brush=1 points=\"10,10 100,0 0,100\"\n"));
    ASSERT_EQ(closed.draw(1), 0);
    EXPECT_TRUE(closed.isSet(30, 30));
    EXPECT_TRUE(closed.isSet(10, 60));
    DrawnPage open(QStringLiteral("polygon lineType=1 closed=0 pen=1 brush=1 points=\"10,10 100,0 0,100\"\n"));
    ASSERT_EQ(open.draw(1), 0);
    EXPECT_FALSE(open.isSet(30, 30));
    EXPECT_FALSE(open.isSet(10, 60));
    EXPECT_TRUE(open.isSet(60, 10));
    EXPECT_TRUE(open.isSet(60, 60));
}

TEST(PolygonObject, FewerThanFourPointsStayStraight)
{
    DrawnPage page(QStringLiteral("polygon lineType=0 closed=0 pen=1 brush=0 points=\"10,10 100,0 100,100\"\n"));
    ASSERT_EQ(page.draw(1), 0);
    // The corner at the middle point is drawn, which no curve through it as control point would reach.
    EXPECT_TRUE(page.isSet(110, 10));
}

TEST(PolygonObject, ClosedSmoothFivePointsComeBackThroughTheThirdPoint)
{
    // P0 (20,20); P4 = P0 + (0,150): the curve joins at P0 + 2/3 × (P4 − P0) = (20,120).
    DrawnPage page(QStringLiteral("polygon lineType=0 closed=1 pen=1 brush=0 "
                                  "points=\"20,20 100,0 160,80 100,160 0,150\"\n"));
    ASSERT_EQ(page.draw(1), 0);
    EXPECT_TRUE(page.isSet(20, 120));
    // The joints at M0,1 and M2,3 lie on the curve as well.
    EXPECT_TRUE(page.isSet(70, 20));
    EXPECT_TRUE(page.isSet(150, 140));
    // Between the two third-points the curve runs along the straight edge back to P0.
    EXPECT_TRUE(page.isSet(20, 110));
}

using Curve = std::vector<MlCurvePoint>;

struct CurveCase {
    const char* name;
    Curve points;
    bool closed;
    Curve expected;
};

TEST(SmoothCurve, JointsAndControlPoints)
{
    // Offsets of odd sums truncate toward zero: M0,1 of (10,10) and (7,7) is 10 + (−3 / 2) = 9.
    const Curve four{{10, 10}, {7, 7}, {20, 0}, {30, 10}};
    const Curve five{{10, 10}, {7, 7}, {20, 0}, {30, 10}, {10, 31}};
    const CurveCase cases[] = {
        {"closed 4", four, true, {{9, 9}, {7, 7}, {20, 0}, {25, 5}, {30, 10}, {10, 10}, {9, 9}}},
        // Third-points of P4 − P0 = (0, 21): 2/3 gives 14, 1/3 gives 7.
        {"closed 5",
         five,
         true,
         {{9, 9}, {7, 7}, {20, 0}, {25, 5}, {30, 10}, {10, 31}, {10, 24}, {10, 17}, {10, 10}, {9, 9}}},
        {"open 4", four, false, {{10, 10}, {7, 7}, {20, 0}, {30, 10}}},
        {"open 5", five, false, {{10, 10}, {7, 7}, {20, 0}, {25, 5}, {30, 10}, {20, 20}, {10, 31}}},
        {"open 3", Curve{{0, 0}, {10, 0}, {10, 10}}, false, {{0, 0}, {10, 0}, {10, 0}, {10, 10}}},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Curve curve = smoothCurve(c.points, c.closed);
        ASSERT_EQ(curve.size(), c.expected.size());
        for (std::size_t k = 0; k < curve.size(); ++k) {
            EXPECT_EQ(curve[k].x, c.expected[k].x) << "point " << k;
            EXPECT_EQ(curve[k].y, c.expected[k].y) << "point " << k;
        }
        EXPECT_EQ((curve.size() - 1) % 3, 0U);
    }
}

TEST(SmoothCurve, SixAndSevenClosedPointsMakeWholeSegments)
{
    for (int n : {6, 7, 8, 9}) {
        Curve points;
        for (int k = 0; k < n; ++k)
            points.push_back({k * 10, k % 2 * 10});
        EXPECT_EQ((smoothCurve(points, true).size() - 1) % 3, 0U) << n;
        EXPECT_EQ((smoothCurve(points, false).size() - 1) % 3, 0U) << n;
    }
}

}  // namespace
