/*
 * Checks the path from delimited text to chart data, without drawing. FieldList splits a text into
 * fields numbered from 1, parseChart turns five such texts, a chart kind and a colour mode into a
 * ChartDescription, and graphItem rewrites a tab-separated definition into the same five texts.
 * Its results are fed back to parseChart in places, so both must agree on field order. Expected
 * texts are compared as Shift-JIS bytes, and the limits on text length count bytes too.
 */
#include "engine/graph/ChartDescription.h"
#include "engine/graph/FieldList.h"
#include "engine/graph/GraphItem.h"
#include "platform/sjis/Sjis.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using namespace mlgraph;

namespace {

// The text must end in a null character, since no length is passed to fromUtf16.
QByteArray cp932(const char16_t* text)
{
    return sjis::fromUnicode(QString::fromUtf16(text));
}

TEST(GraphFields, CommasAndTabsSeparateButDoubleByteCharactersStayWhole)
{
    // 表 is 0x95 0x5C: its trail byte is a backslash, and ソ (0x83 0x5C) as well.
    const FieldList fields(cp932(u"表,ソ\t,x"));
    // Separators are not merged: the tab and the comma after ソ enclose an empty third field, which
    // makes four.
    ASSERT_EQ(fields.count(), 4);
    EXPECT_EQ(fields.text(1), cp932(u"表"));
    EXPECT_EQ(fields.text(2), cp932(u"ソ"));
    EXPECT_EQ(fields.text(3), QByteArray());
    EXPECT_EQ(fields.text(4), "x");
    // Reading past the last field gives an empty text, so callers cannot tell a missing field from
    // an empty one without count(). An empty input has no fields at all, not one empty field.
    EXPECT_EQ(fields.text(5), QByteArray());
    EXPECT_EQ(FieldList("").count(), 0);
}

TEST(GraphFields, TextsKeepThirtyBytesWithoutSplittingACharacter)
{
    // 29 bytes plus the two of 表 make 31. A plain cut at 30 would leave the lone lead byte 0x95,
    // so the whole character goes and 29 bytes remain.
    const QByteArray ascii(29, 'a');
    const FieldList fields(ascii + cp932(u"表") + "," + QByteArray(40, 'b'));
    EXPECT_EQ(fields.text(1), ascii);
    EXPECT_EQ(fields.text(2), QByteArray(30, 'b'));
    EXPECT_EQ(fields.text(2, 32), QByteArray(32, 'b'));
}

// One text read both as a number and as a colour; nullopt means that no colour was given.
struct NumberCase {
    const char* text;
    std::int32_t number;
    std::optional<std::uint32_t> color;
};

class GraphNumbers : public ::testing::TestWithParam<NumberCase> { };

TEST_P(GraphNumbers, ReadAsDecimalIntegersAndColours)
{
    const FieldList fields(GetParam().text);
    EXPECT_EQ(fields.number(1), GetParam().number) << GetParam().text;
    EXPECT_EQ(fields.color(1), GetParam().color) << GetParam().text;
}

// Digits are read up to the first other character, and values out of range stop at the 32-bit
// limits. "x" is a given colour 0 while an empty text is none, and negative numbers are no colour.
// The minimum is written as -2147483647 - 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(GraphFields, GraphNumbers,
                         ::testing::Values(NumberCase{"42", 42, 42u}, NumberCase{"-7", -7, std::nullopt},
                                           NumberCase{"", 0, std::nullopt}, NumberCase{"12ab", 12, 12u},
                                           NumberCase{"x", 0, 0u}, NumberCase{"16711680", 16711680, 0xFF0000u},
                                           NumberCase{"99999999999", 2147483647, 2147483647u},
                                           NumberCase{"-99999999999", -2147483647 - 1, std::nullopt}),
                         [](const auto& info) {
                             return testsupport::caseName(std::string("text ") + info.param.text);
                         });

TEST(GraphFields, AnAbsentOrEmptyColourIsNotGiven)
{
    EXPECT_EQ(FieldList("1").color(2), std::nullopt);
    EXPECT_EQ(FieldList("1,,2").color(2), std::nullopt);
    EXPECT_EQ(FieldList("1,0,2").color(2), 0u);
}

// Texts in the order values, fonts, axis, series, categories. A series takes seven fields: name,
// colour, background, text colour, fill, pen, marker. A category takes a name and a colour.
ChartTexts barTexts()
{
    return ChartTexts{"1,2,3,4,5,6", "Face,10,Legend,8,,9", "0,10,2,255,Title", "A,255,,65280,6,1,2,B,,-1,,1,0,0",
                      "X,16711680,Y"};
}

TEST(GraphDescription, ValuesRunCategoryByCategoryWithOneValuePerSeries)
{
    const ChartDescription chart = parseChart(2, barTexts(), 1);
    ASSERT_EQ(chart.series.size(), 2u);
    ASSERT_EQ(chart.categories.size(), 2u);
    // With two series, category X holds 1, 2 and Y holds 3, 4, so series 0 collects 1 and 3. The
    // surplus 5 and 6 are ignored.
    EXPECT_EQ(chart.series[0].values, (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(chart.series[1].values, (std::vector<std::int64_t>{2, 4}));
    EXPECT_EQ(chart.axis.maximum, 10);
    EXPECT_EQ(chart.axis.title, "Title");
    EXPECT_EQ(chart.series[0].fill, 6);
    EXPECT_EQ(chart.series[0].pen, 1);
    EXPECT_EQ(chart.series[0].marker, 2);
}

TEST(GraphDescription, ColoursNotGivenAreBlackAndBackgroundsWhite)
{
    const ChartDescription chart = parseChart(2, barTexts(), 1);
    EXPECT_EQ(chart.axis.labelColor, 255u);
    EXPECT_EQ(chart.series[0].color, 255u);
    EXPECT_EQ(chart.series[0].bkColor, 0xFFFFFFu);
    EXPECT_EQ(chart.series[0].textColor, 65280u);
    EXPECT_EQ(chart.series[1].color, 0u);
    EXPECT_EQ(chart.series[1].bkColor, 0xFFFFFFu);  // -1: not given
    EXPECT_EQ(chart.categories[0].color, 0xFF0000u);
    EXPECT_EQ(chart.categories[1].color, 0u);  // the last pair lacks its colour
}

TEST(GraphDescription, ColourModeZeroMakesEveryColourBlackOnWhite)
{
    // The third argument is the colour mode. It already acts while parsing, so even the given 255
    // and 65280 come out as 0.
    const ChartDescription chart = parseChart(2, barTexts(), 0);
    EXPECT_EQ(chart.axis.labelColor, 0u);
    for (const SeriesSpec& series : chart.series) {
        EXPECT_EQ(series.color, 0u);
        EXPECT_EQ(series.bkColor, 0xFFFFFFu);
        EXPECT_EQ(series.textColor, 0u);
    }
    EXPECT_EQ(chart.categories[0].color, 0u);
}

TEST(GraphDescription, FontsNeedAFaceAndTheLaterOnesASize)
{
    const ChartDescription chart = parseChart(2, barTexts(), 1);
    ASSERT_TRUE(chart.fonts[0]);
    EXPECT_EQ(chart.fonts[0]->face, "Face");
    EXPECT_EQ(chart.fonts[0]->size, 10);
    ASSERT_TRUE(chart.fonts[1]);
    EXPECT_FALSE(chart.fonts[2]);  // no face
    // Both sizes are 0 here, yet only the second font is dropped; the first needs just its face.
    EXPECT_FALSE(parseChart(2, {"1", "A,0,B,0", "0,10,2", "S", ""}, 1).fonts[1]);  // size 0
    EXPECT_TRUE(parseChart(2, {"1", "A,0,B,0", "0,10,2", "S", ""}, 1).fonts[0]);
}

TEST(GraphDescription, WithoutCategoriesEachSeriesHasItsOwnValue)
{
    const ChartDescription chart = parseChart(2, {"5,6,7", "", "0,10,2", "A,,,,,,,B,,,,,,,C", ""}, 1);
    ASSERT_EQ(chart.series.size(), 3u);  // 15 fields, rounded up
    // Value i belongs to series i when there are no categories, so C takes the third.
    EXPECT_EQ(chart.series[2].values, std::vector<std::int64_t>{7});
}

TEST(GraphDescription, ASingleCategoryCountsAsNoneForAreasAndLines)
{
    const ChartTexts texts{"5,6", "", "0,10,2", "A,,,,,,,B", "Only,255"};
    EXPECT_TRUE(parseChart(7, texts, 1).categories.empty());
    EXPECT_TRUE(parseChart(5, texts, 1).categories.empty());
    EXPECT_EQ(parseChart(2, texts, 1).categories.size(), 1u);
}

TEST(GraphDescription, ScatterReadsPointsHorizontalAxisAndMarker)
{
    // Kind 6 reads the last two texts differently: the fourth is the horizontal axis, the fifth
    // the marker's shape, colour and divisor. Shape 0 becomes 1 and the missing divisor 1. The
    // second font pair lands in fonts[2], leaving fonts[1] empty.
    const ChartDescription chart = parseChart(6, {"1,2,3,4,5", "F1,9,F3,7", "0,100,10,,V", "-50,50,25,255,H", "0,255"},
                                              1);
    ASSERT_EQ(chart.points.size(), 2u);  // the odd last field is ignored
    EXPECT_EQ(chart.points[1].x, 3);
    EXPECT_EQ(chart.points[1].y, 4);
    EXPECT_EQ(chart.horizontal.minimum, -50);
    EXPECT_EQ(chart.horizontal.title, "H");
    EXPECT_EQ(chart.markerShape, 1);
    EXPECT_EQ(chart.markerColor, 255u);
    EXPECT_EQ(chart.divisor, 1);
    ASSERT_TRUE(chart.fonts[0] && chart.fonts[2]);
    EXPECT_FALSE(chart.fonts[1]);
    EXPECT_EQ(chart.fonts[2]->face, "F3");
}

TEST(GraphItemTables, ColourFillAndPenIndexes)
{
    EXPECT_EQ(itemColor(1), 0xFFFFFFu);
    // Red sits in the low byte, so 0x0000FF is red and 0xFF0000 blue. Indexes 0 and 11 give black.
    EXPECT_EQ(itemColor(2), 0x0000FFu);
    EXPECT_EQ(itemColor(4), 0xFF0000u);
    EXPECT_EQ(itemColor(10), 0x404040u);
    EXPECT_EQ(itemColor(0), 0u);
    EXPECT_EQ(itemColor(11), 0u);
    // The position is the index stored in an item, the entry the number a series text carries.
    // Fill 7 and pen 5 give the same as index 0.
    const int fills[] = {1, 8, 9, 6, 7, 10, 11, 1};
    const int pens[] = {0, 2, 1, 3, 4, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(itemFill(i), fills[i]) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(itemPen(i), pens[i]) << i;
    EXPECT_EQ(itemFace("0"), cp932(u"ＭＳ ゴシック"));
    EXPECT_EQ(itemFace("4"), "Times New Roman");
    // A text that is no known face index passes through unchanged, "6" included.
    EXPECT_EQ(itemFace("Sans"), "Sans");
    EXPECT_EQ(itemFace("6"), "6");
}

TEST(GraphItems, AFixedBarItemTakesItsValuesAfterTheSettings)
{
    // name, kind 2, fonts 2/5pt, 0/3pt, 1/0pt, axis 0..100 by 20 colour 2 "T", 2 series, 2 categories.
    const QByteArray definition = "G\t2\t2\t5\t0\t3\t1\t0\t0\t100\t20\t2\tT\t2\t"
                                  "A\t2\t1\t4\t1\t2\t3\tB\t3\t0\t0\t0\t0\t0\t"
                                  "2\tX\t2\tY\t9\t"
                                  "10\t20\t30\t40";
    const std::optional<GraphItem> item = graphItem(definition, std::nullopt);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kind, 2);
    EXPECT_EQ(item->texts.axis, "0\t100\t20\t255\tT");
    // The stored sizes 5, 3 and 0 come out as 10, 8 and 5.
    EXPECT_EQ(item->texts.fonts, "Arial\t10\t" + cp932(u"ＭＳ ゴシック") + "\t8\t" + cp932(u"ＭＳ 明朝") + "\t5");
    // For A, colours 2, 1, 4 become 255, 16777215, 16711680, fill 1 becomes 8 and pen 2 becomes 1.
    // B's background index 0 becomes an explicit 0, which is black, not the white of a blank
    // field.
    EXPECT_EQ(item->texts.series, "A\t255\t16777215\t16711680\t8\t1\t3\tB\t65280\t0\t0\t1\t0\t0");
    EXPECT_EQ(item->texts.categories, "X\t255\tY\t8421504");
    EXPECT_EQ(item->texts.values, "10\t20\t30\t40");
    const ChartDescription chart = parseChart(item->kind, item->texts, 1);
    EXPECT_EQ(chart.series[1].values, (std::vector<std::int64_t>{20, 40}));
}

TEST(GraphItems, AFieldItemTakesTheStoredValue)
{
    const QByteArray definition = "G\t7\t2\t5\t2\t5\t2\t5\t0\t100\t20\t0\tT\t1\tA\t2\t1\t4\t1\t2\t3\t0\t1\t2\t3";
    const std::optional<GraphItem> item = graphItem(definition, QByteArray("5,6,7"));
    ASSERT_TRUE(item);
    // The stored value replaces the trailing 1, 2, 3 of the definition and keeps its commas, which
    // parseChart accepts like tabs.
    EXPECT_EQ(item->texts.values, "5,6,7");
    EXPECT_TRUE(item->texts.categories.isEmpty());
}

TEST(GraphItems, AScatterItemDividesByAThousandAndAddsOneToItsMarker)
{
    const QByteArray definition = "S\t6\t2\t5\t2\t3\t9\t9\t0\t100\t10\t0\tV\t-50\t50\t25\t2\tH\t2\t4\tunused\t"
                                  "10000\t20000\t30000\t40000";
    const std::optional<GraphItem> item = graphItem(definition, std::nullopt);
    ASSERT_TRUE(item);
    // The third font pair, 9 and 9, is stepped over and does not reach the texts.
    EXPECT_EQ(item->texts.fonts, "Arial\t10\tArial\t8");
    EXPECT_EQ(item->texts.series, "-50\t50\t25\t255\tH");
    // Marker 2 becomes 3, colour index 4 becomes 16711680, and 1000 is the divisor. The values
    // stay undivided, so 10000 stands for 10 on the axis.
    EXPECT_EQ(item->texts.categories, "3\t16711680\t1000");
    EXPECT_EQ(item->texts.values, "10000\t20000\t30000\t40000");
    EXPECT_EQ(parseChart(6, item->texts, 1).divisor, 1000);
}

TEST(GraphItems, ADefinitionWithoutItsKindIsNoChart)
{
    EXPECT_FALSE(graphItem("G", std::nullopt));
    EXPECT_FALSE(graphItem("", std::nullopt));
}

}  // namespace
