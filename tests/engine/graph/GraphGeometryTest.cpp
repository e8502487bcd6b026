/*
 * Checks the integer pixel geometry behind the charts against numbers worked out by hand. The axis
 * tests follow the data downwards: axisSteps splits a value range into whole and partial steps,
 * axisScale spreads them over a pixel length, and axisChartLayout places a plot inside its box
 * from both. The others cover legends, pie segments, radar spokes and rings, round charts, polar
 * points and millimetre conversion. The expected values depend on where integer division
 * truncates, so reordering a formula can shift them by a pixel. The functions share no state, and
 * the tests can run in any order.
 */
#include "engine/graph/ChartGeometry.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace mlgraph;

namespace {

// 254 pixels per inch: one millimetre is 10 pixels at scale 100.
constexpr Lengths kTenPerMm{100, 254};

// The remainders are the partial steps at the two ends. From -50 to 100 by 40, the 50 below zero
// is one step and 10 over, and the 100 above is two steps and 20 over, which gives whole 3,
// belowZero 1 and remainders 10 and 20.
struct StepsCase {
    std::int64_t minimum, maximum, step;
    bool valid;
    int whole, belowZero;
    std::int64_t minRemainder, maxRemainder;
    std::vector<std::int64_t> labels;
};

class AxisStepsTable : public ::testing::TestWithParam<StepsCase> { };

TEST_P(AxisStepsTable, DividesTheRangeIntoWholeAndPartialSteps)
{
    const StepsCase& c = GetParam();
    const std::optional<AxisSteps> steps = axisSteps(c.minimum, c.maximum, c.step);
    ASSERT_EQ(steps.has_value(), c.valid);
    // A refused range has nothing to compare, so the zeros and empty labels in the invalid rows
    // are only fillers.
    if (!steps)
        return;
    EXPECT_EQ(steps->whole, c.whole);
    EXPECT_EQ(steps->belowZero, c.belowZero);
    EXPECT_EQ(steps->minRemainder, c.minRemainder);
    EXPECT_EQ(steps->maxRemainder, c.maxRemainder);
    EXPECT_EQ(axisLabels(*steps), c.labels);
}

// Ticks are counted from zero when the range contains it, otherwise from the end nearest to zero.
// So -100 to -10 by 40 counts down from -10 to -50 and -90 and leaves 10 at the minimum end, while
// 20 to 100 starts at 20.
INSTANTIATE_TEST_SUITE_P(
    Graph, AxisStepsTable,
    ::testing::Values(StepsCase{0, 100, 30, true, 3, 0, 0, 10, {0, 30, 60, 90}},
                      StepsCase{-50, 100, 40, true, 3, 1, 10, 20, {-40, 0, 40, 80}},
                      StepsCase{-100, -10, 40, true, 2, 2, 10, 0, {-90, -50, -10}},
                      StepsCase{-50, 0, 25, true, 2, 2, 0, 0, {-50, -25, 0}},
                      StepsCase{20, 100, 20, true, 4, 0, 0, 0, {20, 40, 60, 80, 100}},
                      StepsCase{100, 100, 10, false, 0, 0, 0, 0, {}},  // no range
                      StepsCase{100, 0, 10, false, 0, 0, 0, 0, {}},
                      StepsCase{0, 100, 200, false, 0, 0, 0, 0, {}},  // the step exceeds the range
                      StepsCase{0, 100, 0, false, 0, 0, 0, 0, {}}, StepsCase{0, 100, -10, false, 0, 0, 0, 0, {}},
                      StepsCase{-10, 10, 20, false, 0, 0, 0, 0, {}},  // no whole step either side of zero
                      StepsCase{0, 2000000000, 1, false, 0, 0, 0, 0, {}}),  // more steps than pixels
    [](const auto& info) {
        const StepsCase& c = info.param;
        // The range and step go into the name because googletest needs each name in a suite to be
        // unique, and it accepts only letters, digits and underscores.
        return testsupport::caseName("from " + std::to_string(c.minimum) + " to " + std::to_string(c.maximum) + " by "
                                     + std::to_string(c.step));
    });

TEST(Graph, PartialStepsTakeTheirShareOfTheAxisAndWholeStepsTheRest)
{
    // 0 to 100 by 30 on 400 pixels: the partial step of 10 gets 40, each whole step (400 − 40 − 3) / 3 + 1.
    const AxisScale scale = axisScale(*axisSteps(0, 100, 30), 400);
    EXPECT_EQ(scale.minPartial, 0);
    EXPECT_EQ(scale.maxPartial, 40);
    // The axis is 40 + 3 × 120 = 400 pixels long, so the last whole tick is at 360 and the value
    // 100 falls exactly on the end.
    EXPECT_EQ(scale.stepPixels, 120);
    EXPECT_EQ(scale.length(), 400);
    EXPECT_EQ(scale.tick(3), 360);
    EXPECT_EQ(scale.offset(50), 200);
    EXPECT_EQ(scale.offset(100), 400);
}

TEST(Graph, TheZeroLineIsOneWholeStepAboveTheLowestWholeTick)
{
    // The partial steps of 10 and 20 out of 150 take 739 × 10 / 150 = 49 and 739 × 20 / 150 = 98
    // pixels. Whole steps get (739 − 49 − 98 − 3) / 3 + 1 = 197, so the length becomes 49 + 98 +
    // 591 = 738, one less than was asked for.
    const AxisScale scale = axisScale(*axisSteps(-50, 100, 40), 739);
    EXPECT_EQ(scale.minPartial, 49);
    EXPECT_EQ(scale.maxPartial, 98);
    EXPECT_EQ(scale.stepPixels, 197);
    EXPECT_EQ(scale.zeroFromMinimum() - scale.tick(0), scale.stepPixels);
    // Above zero the values share the length to the maximum end, below zero the one to the minimum end.
    EXPECT_EQ(scale.offset(80), 80 * (738 - 246) / 100);
    // Zero is 49 + 197 = 246 pixels from the minimum end, so -25, half of -50, gives -123. Offsets
    // are signed and measured from the zero line.
    EXPECT_EQ(scale.offset(-25), -25 * 246 / 50);
    EXPECT_EQ(scale.offset(0), 0);
}

TEST(Graph, AnAxisBelowZeroMeasuresFromItsMaximumEnd)
{
    // The partial step gets 90 × 10 / 90 = 10 pixels and the two whole steps (90 − 10 − 2) / 2 + 1
    // = 40 each, which fills the length of 90.
    const AxisScale scale = axisScale(*axisSteps(-100, -10, 40), 90);
    EXPECT_EQ(scale.minPartial, 10);
    EXPECT_EQ(scale.zeroFromMinimum(), scale.length());
    EXPECT_EQ(scale.offset(-10), 0);
    EXPECT_EQ(scale.offset(-100), -scale.length());
    // A value of 5 lies beyond the maximum of -10 and stays on the base line instead of leaving
    // the plot.
    EXPECT_EQ(scale.offset(5), 0);
}

// The expected numbers are absolute page pixels, apart from band and legendReserve, which are
// widths. A box that doesn't start at the origin, as in the horizontal case, shows whether its
// corner is added in.
struct LayoutCase {
    const char* name;
    AxisChartInput input;
    int left, top, right, bottom, band, zeroX, zeroY, legendReserve;
};

class AxisLayoutTable : public ::testing::TestWithParam<LayoutCase> { };

// Worked out by hand from the layout's formulas at 10 pixels per millimetre.
TEST_P(AxisLayoutTable, PlacesThePlotAsWorkedOutByHand)
{
    const LayoutCase& c = GetParam();
    const std::optional<AxisChartLayout> layout = axisChartLayout(c.input);
    // The check has to stop the test here, because the lines below dereference the layout.
    ASSERT_TRUE(layout) << c.name;
    EXPECT_EQ(layout->left, c.left) << c.name;
    EXPECT_EQ(layout->top, c.top) << c.name;
    EXPECT_EQ(layout->right, c.right) << c.name;
    EXPECT_EQ(layout->bottom, c.bottom) << c.name;
    EXPECT_EQ(layout->band, c.band) << c.name;
    EXPECT_EQ(layout->zeroX, c.zeroX) << c.name;
    EXPECT_EQ(layout->zeroY, c.zeroY) << c.name;
    EXPECT_EQ(layout->legendReserve, c.legendReserve) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Graph, AxisLayoutTable,
    ::testing::Values(
        // PL = 30 + 140; PT = 30 + 2 × 20; B = (1000 − 140 − 3 − 60) / 3; K = 800 − 80 − 60 − 3 = 657,
        // partial 65, whole steps 197; PR = PL + 3 × 266 − 1; PB = PT + 65 + 3 × 197.
        LayoutCase{"vertical bars",
                   {2, QRect(0, 0, 1000, 800), kTenPerMm, 20, 0, 3, *axisSteps(0, 100, 30), {}},
                   170,
                   70,
                   967,
                   726,
                   265,
                   170,
                   726,
                   0},
        // R = 230; K = 1200 − 168 − 230 − 60 − 3 = 739 (partials 49 and 98, steps 197);
        // B = (600 − 60 − 2 − 60) / 2; PB = 50 + 600 − 60 − 30; zero x = PL + 49 + 197.
        LayoutCase{"horizontal bars below zero",
                   {1, QRect(100, 50, 1200, 600), kTenPerMm, 20, 2, 2, *axisSteps(-50, 100, 40), {}},
                   298,
                   80,
                   1036,
                   560,
                   239,
                   544,
                   560,
                   230},
        // Vertical: K = 656, steps 164; horizontal: 796, steps 199, zero two steps in.
        LayoutCase{"scatter",
                   {6, QRect(0, 0, 1000, 800), kTenPerMm, 20, 0, 0, *axisSteps(0, 100, 25), *axisSteps(-100, 100, 50)},
                   170,
                   30,
                   966,
                   686,
                   0,
                   568,
                   686,
                   0},
        // Four categories are three intervals: B = (1000 − 140 − 3 − 230 − 60) / 3 = 189.
        LayoutCase{"line",
                   {7, QRect(0, 0, 1000, 800), kTenPerMm, 20, 4, 2, *axisSteps(0, 100, 30), {}},
                   170,
                   70,
                   739,
                   726,
                   189,
                   170,
                   726,
                   230}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        std::string name = info.param.name;
        // Spaces become underscores, since googletest doesn't accept spaces in test names.
        for (char& ch : name)
            ch = ch == ' ' ? '_' : ch;
        return name;
    });

TEST(Graph, ALineOrAreaOfOnePointHasNoIntervalToLayOut)
{
    // With no categories and a single series there is one point, and n points have n − 1
    // intervals, here none to divide the width by. Only the kind changes for the second half: a
    // bar needs a band of its own, not an interval, so the same input is laid out.
    const AxisChartInput line{7, QRect(0, 0, 1000, 800), kTenPerMm, 20, 0, 1, *axisSteps(0, 100, 30), {}};
    EXPECT_FALSE(axisChartLayout(line));
    AxisChartInput bars = line;
    bars.kind = 2;
    EXPECT_TRUE(axisChartLayout(bars));
}

TEST(Graph, ThreeBarsWithoutCategoriesAreEachAThirdOfTheirBand)
{
    const AxisChartLayout layout = *axisChartLayout(
        {2, QRect(0, 0, 1000, 800), kTenPerMm, 20, 0, 3, *axisSteps(0, 100, 30), {}});
    // The band is (1000 − 140 − 3 − 60) / 3 = 265 pixels, and 265 / 3 truncates to 88.
    EXPECT_EQ(layout.band / 3, 88);
    EXPECT_EQ(layout.bands, 3);
}

TEST(Graph, TheLegendIsCentredOnItsMiddleWithAMillimetreBetweenEntries)
{
    // Three entries of 20 pixels with four gaps of 10 are 100 high, so a middle of 300 puts the
    // top at 250. Entries start one gap in and follow every 30 pixels: 260, 290, 320.
    const LegendBox legend = legendBox(kTenPerMm, 1000, 300, 3, 20);
    EXPECT_EQ(legend.frame, QRect(1000, 250, 200, 100));
    EXPECT_EQ(legend.entryTop(0), 260);
    EXPECT_EQ(legend.entryTop(2), 320);
}

struct PieCase {
    std::vector<std::int64_t> values;
    std::vector<int> starts, angles, percents;
};

class PieTable : public ::testing::TestWithParam<PieCase> { };

TEST_P(PieTable, SharesAnglesAndLabels)
{
    const PieCase& c = GetParam();
    const std::optional<std::vector<PieSegment>> segments = pieSegments(c.values);
    // Stops before the loop dereferences the segments.
    ASSERT_TRUE(segments);
    std::vector<int> starts, angles, percents;
    for (const PieSegment& s : *segments) {
        starts.push_back(s.start);
        angles.push_back(s.angle);
        percents.push_back(s.percent);
    }
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(angles, c.angles);
    EXPECT_EQ(percents, c.percents);
}

// The last segment takes what is left of the circle, so rounding leaves no gap. Three equal values
// give 119, 119 and 360 − 238 = 122 degrees, while their percentages stay at 33 and add up to 99.
INSTANTIATE_TEST_SUITE_P(
    Graph, PieTable,
    ::testing::Values(PieCase{{1, 1, 2}, {0, 90, 180}, {90, 90, 180}, {25, 25, 50}},
                      PieCase{{1, 1, 1}, {0, 119, 238}, {119, 119, 122}, {33, 33, 33}}, PieCase{{7}, {0}, {360}, {100}},
                      PieCase{{1, 2, 3, 4}, {0, 36, 108, 216}, {36, 72, 108, 144}, {10, 20, 30, 40}}),
    [](const auto& info) {
        std::string values = "values";
        for (const std::int64_t value : info.param.values)
            values += " " + std::to_string(value);
        return testsupport::caseName(values);
    });

TEST(Graph, APieWhoseValuesAddUpToZeroHasNoSegments)
{
    EXPECT_FALSE(pieSegments({0, 0}));
    // The sum decides, not the single values: 5 and -5 cancel out and leave no total to divide by.
    EXPECT_FALSE(pieSegments({5, -5}));
    EXPECT_FALSE(pieSegments({}));
}

struct SpokeCase {
    int categories;
    std::vector<int> angles;
};

class SpokeTable : public ::testing::TestWithParam<SpokeCase> { };

TEST_P(SpokeTable, CategoriesSitAtTheirRoundedSteps)
{
    EXPECT_EQ(spokeAngles(GetParam().categories), GetParam().angles);
}

// The rounded step times the count can miss 360, and the first steps absorb the difference one
// degree at a time. Seven steps of 51 make 357, so the first three are 52; thirteen of 28 make
// 364, so the first four are 27.
INSTANTIATE_TEST_SUITE_P(Graph, SpokeTable,
                         ::testing::Values(SpokeCase{7, {0, 52, 104, 156, 207, 258, 309}},
                                           SpokeCase{4, {0, 90, 180, 270}}, SpokeCase{3, {0, 120, 240}},
                                           SpokeCase{13, {0, 27, 54, 81, 108, 136, 164, 192, 220, 248, 276, 304, 332}}),
                         [](const auto& info) { return "categories" + std::to_string(info.param.categories); });

TEST(Graph, TheRadarRaisesItsMaximumToWholeSteps)
{
    // 0 to 90 by 20 becomes 0 to 100: 5 rings of ((320 − 5 + 1) × 10 / 5 + 5) / 10 = 63 pixels.
    const RadarRings rings = *radarRings(0, 90, 20, 320);
    EXPECT_EQ(rings.maximum, 100);
    EXPECT_EQ(rings.rings, 5);
    EXPECT_EQ(rings.spacing, 63);
    EXPECT_EQ(rings.radius, 319);
    EXPECT_EQ(rings.tickDistance(1), 63);
    // Ticks lie at k × (63 + 1) − 1 pixels: 63 for the first, 255 for the fourth and 319 for the
    // fifth, which is the radius.
    EXPECT_EQ(rings.tickDistance(4), 255);
    EXPECT_EQ(rings.tickDistance(5), 319);
    // An empty range and a zero step are both refused, as neither gives a ring count.
    EXPECT_FALSE(radarRings(10, 10, 5, 320));
    EXPECT_FALSE(radarRings(0, 10, 0, 320));
}

TEST(Graph, PieAndRadarSquaresFollowTheirFontAndBox)
{
    const RoundChart pie = roundChart(3, QRect(0, 0, 1000, 800), kTenPerMm, 10, 20);
    EXPECT_EQ(pie.topLeft, QPoint(70, 50));
    EXPECT_EQ(pie.side, 690);  // the height bounds it: 800 − 80 − 30
    // The centre is the corner plus half the side: 70 + 345 and 50 + 345.
    EXPECT_EQ(pie.centre, QPoint(415, 395));
    const RoundChart radar = roundChart(4, QRect(0, 0, 1000, 800), kTenPerMm, 10, 20);
    EXPECT_EQ(radar.side, 640);  // the width bounds it: 1000 − 140 − 120 − 100
    EXPECT_EQ(radar.radius, 320);
}

TEST(Graph, AnglesRunClockwiseFromTwelveOClock)
{
    const QPoint c(100, 100);
    EXPECT_EQ(polarPoint(c, 0, 50), QPoint(100, 50));
    EXPECT_EQ(polarPoint(c, 90, 50), QPoint(150, 100));
    EXPECT_EQ(polarPoint(c, 180, 50), QPoint(100, 150));
    EXPECT_EQ(polarPoint(c, 270, 50), QPoint(50, 100));
    // At 45 degrees both offsets are 70.7 and are cut to 70 before they are applied. Truncating
    // the finished coordinate instead would give y = 29.
    EXPECT_EQ(polarPoint(c, 45, 100), QPoint(170, 30));
}

TEST(Graph, MillimetresScaleWithScaleAndResolution)
{
    EXPECT_EQ(kTenPerMm.mm(3), 30);
    EXPECT_EQ((Lengths{50, 254}).mm(3), 15);
    EXPECT_EQ((Lengths{100, 600}).mm(1), 23);  // 100 × 600 / 2540, truncated
    EXPECT_EQ(kTenPerMm.hundredths(120), 12);
}

}  // namespace
