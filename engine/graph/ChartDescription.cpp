/*
 * Turns the five parameter texts of a chart into a ChartDescription. The texts are split into
 * fields numbered from 1, and the chart kind decides what the fields mean: a scatter chart reads
 * three of the texts in its own way and returns early, the others build categories first and then
 * the series that depend on their number. Colours pass through one ColorRule, so the colour mode
 * is settled here and the drawing code need not know it.
 */
#include "engine/graph/ChartDescription.h"

#include "engine/graph/FieldList.h"

namespace mlgraph {

namespace {

constexpr qsizetype kFaceBytes = 32;
constexpr int kSeriesFields = 7;
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Gives the fallback in colour mode 0 and also when the field holds no colour, so a caller chooses
// the default with its third argument.
class ColorRule {
public:
    explicit ColorRule(int colorMode) : m_colorMode(colorMode) { }
    std::uint32_t operator()(const FieldList& fields, int n, std::uint32_t fallback = kBlack) const
    {
        const std::optional<std::uint32_t> given = fields.color(n);
        return m_colorMode == 0 || !given ? fallback : *given;
    }

private:
    int m_colorMode;
};

AxisSpec axisOf(const FieldList& fields, const ColorRule& color)
{
    return AxisSpec{fields.number(1), fields.number(2), fields.number(3), color(fields, 4), fields.text(5)};
}

// No font is made without a face. The first font is read with needsSize off and may keep a size of
// 0 or less.
std::optional<FontSpec> fontOf(const FieldList& fields, int faceField, bool needsSize)
{
    FontSpec font{fields.text(faceField, kFaceBytes), fields.number(faceField + 1)};
    if (font.face.isEmpty() || (needsSize && font.size <= 0))
        return std::nullopt;
    return font;
}

}  // namespace

ChartDescription parseChart(int kind, const ChartTexts& texts, int colorMode)
{
    const ColorRule color(colorMode);
    ChartDescription chart;
    chart.kind = kind;
    const FieldList values(texts.values);
    const FieldList fonts(texts.fonts);
    const FieldList axis(texts.axis);
    const FieldList series(texts.series);
    const FieldList categories(texts.categories);
    chart.axis = axisOf(axis, color);

    // Here the series text holds the horizontal axis and the categories text the marker's shape,
    // colour and divisor. The second font goes to place 2, and place 1 stays empty. Values are x,
    // y pairs: five fields make two points.
    if (kind == kScatter) {
        chart.fonts[0] = fontOf(fonts, 1, false);
        chart.fonts[2] = fontOf(fonts, 3, true);
        chart.horizontal = axisOf(series, color);
        for (int p = 0; p < values.count() / 2; ++p)
            chart.points.push_back({values.number(2 * p + 1), values.number(2 * p + 2)});
        const int shape = categories.number(1);
        chart.markerShape = shape == 0 ? 1 : shape;
        chart.markerColor = color(categories, 2);
        const int divisor = categories.number(3);
        chart.divisor = divisor == 0 ? 1 : divisor;
        return chart;
    }

    chart.fonts[0] = fontOf(fonts, 1, false);
    chart.fonts[1] = fontOf(fonts, 3, true);
    chart.fonts[2] = fontOf(fonts, 5, true);
    // Label and colour alternate, and the count rounds up: five fields make three categories, the
    // last with a label alone.
    const int categoryCount = (categories.count() + 1) / 2;
    // With a single category these two kinds would have one point per series. Treated as none, the
    // series themselves become the points along the axis.
    const bool singleCountsAsNone = (kind == kStackedArea || kind == kLine) && categoryCount == 1;
    if (!singleCountsAsNone) {
        for (int c = 0; c < categoryCount; ++c)
            chart.categories.push_back({categories.text(2 * c + 1), color(categories, 2 * c + 2)});
    }
    const int seriesCount = (series.count() + kSeriesFields - 1) / kSeriesFields;
    const int valuesPerSeries = chart.categories.empty() ? 1 : int(chart.categories.size());
    for (int s = 0; s < seriesCount; ++s) {
        const int f = s * kSeriesFields;
        SeriesSpec spec{series.text(f + 1),   color(series, f + 2), color(series, f + 3, kWhite), color(series, f + 4),
                        series.number(f + 5), series.number(f + 6), series.number(f + 7),         {}};
        // Values are stored category by category. With 3 series, the value of series 2 in category
        // 1, both counted from 0, is field 1 * 3 + 2 + 1 = 6.
        for (int c = 0; c < valuesPerSeries; ++c)
            spec.values.push_back(values.number(c * seriesCount + s + 1));
        chart.series.push_back(std::move(spec));
    }
    return chart;
}

}  // namespace mlgraph
