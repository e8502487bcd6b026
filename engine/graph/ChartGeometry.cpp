/*
 * Turns a chart's numbers into pixel positions without touching a device or keeping anything
 * between calls. An axis chart goes through axisSteps, which checks the range and counts its
 * ticks, then axisChartLayout, which spreads those steps over pixels with axisScale and places the
 * plot area, bands and zero lines; AxisScale::offset then places single values. Pie and radar
 * charts take their square from roundChart, and their parts from pieSegments or from radarRings
 * and spokeAngles. Input that cannot be laid out, such as an empty range, gives nullopt.
 */
#include "engine/graph/ChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace mlgraph {

namespace {

// More steps than this cannot fall on distinct pixels of any page; such an axis is refused
// rather than walked tick by tick.
constexpr std::int64_t kMaxSteps = 10000;

int clampToInt(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// a / b rounded half away from zero, b > 0.
std::int64_t roundedDivision(std::int64_t a, std::int64_t b)
{
    // Doubling a and b lets b stand for one half; negatives are mirrored because division
    // truncates towards zero. 25 / 10 becomes 60 / 20 = 3, and -25 / 10 gives -3.
    return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

}  // namespace

// Ticks are counted from the minimum if it is not negative, from zero if the range crosses it, and
// otherwise from the maximum. For -25 to 47 by 10 there are two steps below zero and four above,
// so whole is 6, minRemainder 5 and maxRemainder 7.
std::optional<AxisSteps> axisSteps(std::int64_t minimum, std::int64_t maximum, std::int64_t step)
{
    if (minimum >= maximum || step <= 0)
        return std::nullopt;
    AxisSteps s{minimum, maximum, step, 0, 0, 0, 0};
    const std::int64_t range = maximum - minimum;
    std::int64_t whole = 0;
    if (minimum >= 0) {
        whole = range / step;
        s.maxRemainder = range % step;
    } else if (maximum >= 0) {
        // Capped one above the limit so that it fits an int; a capped count is still refused
        // below, since whole is then too large as well.
        s.belowZero = clampToInt(std::min(-minimum / step, kMaxSteps + 1));
        whole = -minimum / step + maximum / step;
        s.minRemainder = -minimum % step;
        s.maxRemainder = maximum % step;
    } else {
        whole = range / step;
        s.belowZero = clampToInt(std::min(whole, kMaxSteps + 1));
        s.minRemainder = range % step;
    }
    // A range across zero needs a full step on at least one side: -5 to 5 by 10 counts no whole
    // step and is refused. axisScale relies on this, as it divides by whole.
    if (whole == 0 || whole > kMaxSteps)
        return std::nullopt;
    s.whole = int(whole);
    return s;
}

std::vector<std::int64_t> axisLabels(const AxisSteps& steps)
{
    std::vector<std::int64_t> labels;
    // For -25 to 47 by 10 the lowest tick is -20, and the seven labels end at 40.
    const std::int64_t first = steps.minimum + steps.minRemainder;
    for (int i = 0; i <= steps.whole; ++i)
        labels.push_back(first + i * steps.step);
    return labels;
}

// The partial steps get their proportional pixels first, then the whole steps share the rest
// equally. For -25 to 47 by 10 on 360 pixels the partials are 25 and 35, t is (360 - 60 - 6) / 6 =
// 49 and stepPixels 50, so length() is 360 again.
AxisScale axisScale(const AxisSteps& steps, int pixels)
{
    AxisScale scale{steps, 0, 0, 0};
    const std::int64_t range = steps.range();
    scale.minPartial = clampToInt(std::int64_t(pixels) * steps.minRemainder / range);
    scale.maxPartial = clampToInt(std::int64_t(pixels) * steps.maxRemainder / range);
    const int t = (pixels - scale.minPartial - scale.maxPartial - steps.whole) / steps.whole;
    scale.stepPixels = t + 1;
    return scale;
}

int AxisScale::offset(std::int64_t value) const
{
    const std::int64_t length = this->length();
    if (steps.minimum >= 0)
        return clampToInt((value - steps.minimum) * length / steps.range());
    // Each side of zero is scaled by its own pixel length, so the extremes land exactly on the
    // axis ends despite rounded steps. On the 360-pixel axis from -25 to 47, zero is 125 from the
    // minimum, 47 gives 235 and -25 gives -125.
    if (steps.maximum > 0) {
        const std::int64_t below = zeroFromMinimum();
        if (value > 0)
            return clampToInt(value * (length - below) / steps.maximum);
        if (value < 0)
            return clampToInt(value * below / -steps.minimum);
        return 0;
    }
    // Without a positive side the zero line is the maximum end, so negative values are measured
    // back from the maximum.
    return value < 0 ? clampToInt((value - steps.maximum) * length / steps.range()) : 0;
}

std::optional<AxisChartLayout> axisChartLayout(const AxisChartInput& in)
{
    const Lengths& mm = in.lengths;
    const int W = in.box.width();
    const int H = in.box.height();
    const int L = in.box.left();
    const int T = in.box.top();
    AxisChartLayout out;
    out.legend = in.categories > 0 && in.kind != 6;
    out.legendReserve = out.legend ? mm.mm(3) + mm.mm(20) : 0;
    out.left = L + mm.mm(3) + W * 14 / 100;
    out.top = T + mm.mm(3);
    if (in.kind == 2 || in.kind == 5 || in.kind == 7)
        out.top += 2 * in.h1;

    const int N = in.value.whole;
    if (in.kind == 6) {
        out.value = axisScale(in.value, H - H * 10 / 100 - mm.mm(6) - N);
        out.bottom = out.top + out.value.length();
        out.zeroY = out.bottom - out.value.zeroFromMinimum();
        out.horizontal = axisScale(in.horizontal, W - W * 14 / 100 - mm.mm(6) - in.horizontal.whole);
        out.right = out.left + out.horizontal.length();
        out.zeroX = out.left + out.horizontal.zeroFromMinimum();
        return out;
    }

    int n = in.categories > 0 ? in.categories : in.series;
    // These kinds count intervals between points: four points make three bands, and a single point
    // makes none and is refused below.
    if (in.kind == 5 || in.kind == 7)
        --n;
    if (n <= 0)
        return std::nullopt;
    out.bands = n;
    if (in.kind == 1) {
        out.value = axisScale(in.value, W - W * 14 / 100 - out.legendReserve - mm.mm(6) - N);
        out.band = (H - H * 10 / 100 - n - mm.mm(6)) / n;
        out.right = out.left + out.value.length();
        out.bottom = T + H - H * 10 / 100 - mm.mm(3);
        out.zeroX = out.left + out.value.zeroFromMinimum();
        out.zeroY = out.bottom;
        return out;
    }
    out.band = (W - W * 14 / 100 - n - out.legendReserve - mm.mm(6)) / n;
    out.value = axisScale(in.value, H - H * 10 / 100 - mm.mm(6) - N);
    // Each band takes one extra pixel, dropped after the last: four bands of 99 end 399 pixels
    // from the left.
    out.right = out.left + n * (out.band + 1) - 1;
    out.bottom = out.top + out.value.length();
    out.zeroY = out.bottom - out.value.zeroFromMinimum();
    out.zeroX = out.left;
    return out;
}

LegendBox legendBox(const Lengths& lengths, int left, int middle, int seriesCount, int h2)
{
    const int gap = lengths.mm(1);
    const int height = seriesCount * h2 + (seriesCount + 1) * gap;
    return LegendBox{QRect(left, middle - height / 2, lengths.mm(20), height), h2, gap};
}

// Shares are rounded but angles truncated, so the last segment takes the degrees left over to
// close the circle. Values 1, 1, 1 give shares of 333, angles of 119, 119 and 122, and labels of
// 33.
std::optional<std::vector<PieSegment>> pieSegments(const std::vector<std::int64_t>& values)
{
    std::int64_t sum = 0;
    for (const std::int64_t v : values)
        sum += v;
    if (sum == 0 || values.empty())
        return std::nullopt;
    // Shares of a negative sum keep their signs the right way round.
    const std::int64_t sign = sum < 0 ? -1 : 1;
    std::vector<PieSegment> segments;
    int start = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        PieSegment segment;
        segment.share = clampToInt(roundedDivision(1000 * values[i] * sign, sum * sign));
        segment.angle = i + 1 == values.size() ? 360 - start : segment.share * 360 / 1000;
        segment.start = start;
        segment.percent = int(roundedDivision(segment.share, 10));
        start += segment.angle;
        segments.push_back(segment);
    }
    return segments;
}

RoundChart roundChart(int kind, QRect box, const Lengths& lengths, int w, int h)
{
    const int c = kind == 3 ? 3 : 10;
    const int W = box.width();
    const int H = box.height();
    RoundChart chart;
    chart.topLeft = QPoint(box.left() + lengths.mm(3) + 4 * w, box.top() + lengths.mm(3) + h);
    chart.side = std::min(W - W * 14 / 100 - lengths.mm(12) - c * w, H - H * 10 / 100 - lengths.mm(3));
    chart.radius = chart.side / 2;
    chart.centre = chart.topLeft + QPoint(chart.radius, chart.radius);
    return chart;
}

// A step larger than the range still gives one ring. The radius is rebuilt from the rounded
// spacing and may differ from r: three rings in r = 100 get spacing 33 and radius 101.
std::optional<RadarRings> radarRings(std::int64_t minimum, std::int64_t maximum, std::int64_t step, int r)
{
    if (minimum >= maximum || step <= 0)
        return std::nullopt;
    std::int64_t range = maximum - minimum;
    if (range % step != 0)
        range = (range / step + 1) * step;
    const std::int64_t n = range / step;
    if (n > kMaxSteps)
        return std::nullopt;
    RadarRings rings{minimum, minimum + range, step, int(n), 0, 0};
    rings.spacing = ((r - rings.rings + 1) * 10 / rings.rings + 5) / 10;
    rings.radius = rings.rings * (rings.spacing + 1) - 1;
    return rings;
}

std::vector<int> spokeAngles(int categories)
{
    if (categories <= 0)
        return {};
    // Whole degrees rarely add up to 360, so the loop moves single degrees from the first spoke
    // on. Seven categories start at 51 each, 357 in total, and the first three become 52.
    std::vector<int> steps(std::size_t(categories), (3600 / categories + 5) / 10);
    int total = steps.front() * categories;
    for (std::size_t k = 0; total != 360; k = (k + 1) % steps.size()) {
        const int change = total < 360 ? 1 : -1;
        steps[k] += change;
        total += change;
    }
    std::vector<int> angles;
    int angle = 0;
    for (const int step : steps) {
        angles.push_back(angle);
        angle += step;
    }
    return angles;
}

QPoint polarPoint(QPoint centre, double angle, int distance)
{
    const double radians = angle * std::numbers::pi / 180.0;
    // Device y grows downwards, hence the subtracted cosine; the casts truncate towards the
    // centre.
    return QPoint(centre.x() + int(distance * std::sin(radians)), centre.y() - int(distance * std::cos(radians)));
}

}  // namespace mlgraph
