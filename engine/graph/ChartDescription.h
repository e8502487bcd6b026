#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace mlgraph {

inline constexpr int kHorizontalBars = 1;
inline constexpr int kVerticalBars = 2;
inline constexpr int kPie = 3;
inline constexpr int kRadar = 4;
inline constexpr int kStackedArea = 5;
inline constexpr int kScatter = 6;
inline constexpr int kLine = 7;

// The five parameter texts of a chart; an absent text is empty.
struct ChartTexts {
    QByteArray values;
    QByteArray fonts;
    QByteArray axis;
    QByteArray series;
    QByteArray categories;
};

struct AxisSpec {
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    std::int64_t step = 0;
    std::uint32_t labelColor = 0;
    QByteArray title;
};

struct SeriesSpec {
    QByteArray name;
    std::uint32_t color = 0;
    std::uint32_t bkColor = 0xFFFFFF;
    std::uint32_t textColor = 0;
    int fill = 0;
    int pen = 0;
    int marker = 0;
    std::vector<std::int64_t> values;
};

struct CategorySpec {
    QByteArray label;
    std::uint32_t color = 0;
};

struct ScatterPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// A font as the fonts text gives it: face (CP932) and size in points.
struct FontSpec {
    QByteArray face;
    int size = 0;
};

// The chart as the texts describe it, colours already resolved for the colour mode.
struct ChartDescription {
    int kind = 0;
    AxisSpec axis;  // the value axis; kind 6 the vertical axis
    AxisSpec horizontal;  // kind 6
    std::vector<SeriesSpec> series;
    std::vector<CategorySpec> categories;
    std::vector<ScatterPoint> points;  // kind 6
    int markerShape = 1;  // kind 6
    std::uint32_t markerColor = 0;  // kind 6
    std::int64_t divisor = 1;  // kind 6: point coordinates in 1/divisor axis units
    std::array<std::optional<FontSpec>, 3> fonts;  // fonts 1 to 3; none when not created
};

// Reads the texts. In colour mode 0 every colour is black, series backgrounds white.
ChartDescription parseChart(int kind, const ChartTexts& texts, int colorMode);

}  // namespace mlgraph
