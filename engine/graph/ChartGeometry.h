#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

// The chart's numbers without a device: axis steps and pixels, the axis charts' layout, the
// pie's shares and the radar's rings and spokes. Every division truncates, in the order given.
namespace mlgraph {

// Millimetres as pixels of the drawing context: n × 100 × scale / 100 × resolution / 2540.
struct Lengths {
    int scale = 100;
    int resolution = 0;
    int mm(int n) const { return hundredths(n * 100); }
    // The same for hundredths of a millimetre, as the markers' 1.2 and 1.5 mm are.
    int hundredths(int n) const { return int(std::int64_t(n) * scale / 100 * resolution / 2540); }
};

// How a value axis divides into whole steps and the partial steps at its ends.
struct AxisSteps {
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    std::int64_t step = 0;
    int whole = 0;  // N
    int belowZero = 0;  // N−
    std::int64_t minRemainder = 0;  // the partial step at the minimum end
    std::int64_t maxRemainder = 0;  // the partial step at the maximum end
    std::int64_t range() const { return maximum - minimum; }
};
// None unless minimum < maximum, step > 0 and the step fits the range at least once.
std::optional<AxisSteps> axisSteps(std::int64_t minimum, std::int64_t maximum, std::int64_t step);
// The values at the whole ticks, from the lowest: minimum + its partial step, then by the step.
std::vector<std::int64_t> axisLabels(const AxisSteps& steps);

// An axis laid out on K pixels.
struct AxisScale {
    AxisSteps steps;
    int minPartial = 0;
    int maxPartial = 0;
    int stepPixels = 0;  // t + 1
    int length() const { return minPartial + maxPartial + steps.whole * stepPixels; }
    // From the minimum end to the zero line: 0 unless the minimum is below zero.
    int zeroFromMinimum() const { return steps.minimum < 0 ? minPartial + steps.belowZero * stepPixels : 0; }
    // The distance of the whole tick i (from the lowest) from the minimum end.
    int tick(int i) const { return minPartial + i * stepPixels; }
    // A value's distance from the zero line, positive towards the maximum.
    int offset(std::int64_t value) const;
};
AxisScale axisScale(const AxisSteps& steps, int pixels);

// What the axis charts (kinds 1, 2, 5, 6, 7) are laid out from.
struct AxisChartInput {
    int kind = 0;
    QRect box;
    Lengths lengths;
    int h1 = 0;  // "1" in font 1
    int categories = 0;
    int series = 0;
    AxisSteps value;
    AxisSteps horizontal;  // kind 6
};

struct AxisChartLayout {
    int left = 0;  // PL
    int top = 0;  // PT
    int right = 0;  // PR
    int bottom = 0;  // PB
    int legendReserve = 0;  // R
    int bands = 0;  // n: bands, or the intervals between points of kinds 5 and 7
    int band = 0;  // B
    AxisScale value;
    AxisScale horizontal;  // kind 6
    int zeroX = 0;
    int zeroY = 0;
    bool legend = false;
};
// None when there is no band to lay out.
std::optional<AxisChartLayout> axisChartLayout(const AxisChartInput& input);

// The legend box: 20 mm wide, entries of height h2 with 1 mm between them and at the edges.
struct LegendBox {
    QRect frame;
    int entryHeight = 0;
    int gap = 0;
    int entryTop(int i) const { return frame.top() + (i + 1) * gap + i * entryHeight; }
};
// `left` is the box's left edge, `middle` the height it is centred on.
LegendBox legendBox(const Lengths& lengths, int left, int middle, int seriesCount, int h2);

// One pie segment: its share in thousandths, its angles clockwise from 12 o'clock and its label.
struct PieSegment {
    int share = 0;
    int start = 0;
    int angle = 0;
    int percent = 0;
};
// None when the values add up to 0.
std::optional<std::vector<PieSegment>> pieSegments(const std::vector<std::int64_t>& values);

// The square of a pie or radar chart; w and h the size of "0" in its font.
struct RoundChart {
    QPoint topLeft;
    int side = 0;
    QPoint centre;
    int radius = 0;  // r
};
RoundChart roundChart(int kind, QRect box, const Lengths& lengths, int w, int h);

// The radar's value rings; the maximum raised to a whole number of steps.
struct RadarRings {
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    std::int64_t step = 0;
    int rings = 0;  // n
    int spacing = 0;  // g
    int radius = 0;  // R
    int tickDistance(int k) const { return k == rings ? radius : (spacing + 1) * k - 1; }
};
// None unless minimum < maximum and step > 0.
std::optional<RadarRings> radarRings(std::int64_t minimum, std::int64_t maximum, std::int64_t step, int r);
// The angle of each category's spoke, category 0 at 0 degrees.
std::vector<int> spokeAngles(int categories);

// The point at `angle` degrees clockwise from 12 o'clock and `distance` from the centre.
QPoint polarPoint(QPoint centre, double angle, int distance);

}  // namespace mlgraph
