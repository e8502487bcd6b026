/*
 * Turns the texts of past-run cells into the comma-separated fields of a line graph. Cells without
 * a figure are dropped together with their labels, the axis is fitted around the remaining
 * figures, and three constant series draw the band lines.
 */
#include "app/screens/FigureChart.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStep = 10;
constexpr int kLowest = 70;
constexpr int kHighest = 110;

// 0x00BBGGRR of the figure line and of the three bands.
constexpr int kFigureColour = 0xB07030;
constexpr int kBandColours[] = {0x208020, 0x2080E0, 0x0000C0};
constexpr int kBands[] = {80, 90, 100};
constexpr int kWhite = 0xFFFFFF;

QString seriesText(const QString& name, int colour, int pen, int marker)
{
    // name, colour, background, text colour, fill (solid), pen style, marker shape
    return QStringLiteral("%1,%2,%3,0,1,%4,%5").arg(name).arg(colour).arg(kWhite).arg(pen).arg(marker);
}

}  // namespace

std::optional<int> figureOfCell(const QString& cell)
{
    // Reads the number at the start and ignores what follows. A digit run too long for an int
    // gives 0.
    static const QRegularExpression figure(QStringLiteral("\\A\\s*(-?[0-9]+)"));
    const QRegularExpressionMatch match = figure.match(cell);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

std::optional<EngineGraph> figureChart(const QStringList& labels, const QStringList& figures)
{
    QStringList categories;
    QList<int> points;
    // Stops at the end of the shorter list.
    for (qsizetype k = 0; k < figures.size() && k < labels.size(); ++k) {
        if (const std::optional<int> figure = figureOfCell(figures[k])) {
            categories << labels[k] << QStringLiteral("0");
            points << *figure;
        }
    }
    if (points.size() < 2)
        return std::nullopt;
    const auto [low, high] = std::minmax_element(points.begin(), points.end());
    // Whole steps of ten around the figures, never narrower than 70 to 110.
    const int minimum = std::min(kLowest, int(std::floor((*low - 5) / double(kStep))) * kStep);
    // Figures 68 and 106 give floor(6.3) = 6 and ceil(11.1) = 12, so the axis runs from 60 to 120.
    // Dividing as double keeps the rounding downward for negative figures too.
    const int maximum = std::max(kHighest, int(std::ceil((*high + 5) / double(kStep))) * kStep);

    QStringList values;
    // Values go run by run, not series by series: a figure of 86 adds 86,80,90,100. The series
    // below must keep that order.
    for (int point : points) {
        values << QString::number(point);
        for (int band : kBands)
            values << QString::number(band);
    }
    const QStringList series{seriesText(QStringLiteral("指数"), kFigureColour, 0, 2),
                             seriesText(QStringLiteral("80"), kBandColours[0], 2, 0),
                             seriesText(QStringLiteral("90"), kBandColours[1], 1, 0),
                             seriesText(QStringLiteral("100"), kBandColours[2], 1, 0)};
    return engineGraphOf(7, values.join(QLatin1Char(',')),
                         QStringLiteral("ＭＳ ゴシック,8,ＭＳ ゴシック,8,ＭＳ ゴシック,8"),
                         QStringLiteral("%1,%2,%3,0,指数").arg(minimum).arg(maximum).arg(kStep),
                         series.join(QLatin1Char(',')), categories.join(QLatin1Char(',')));
}
