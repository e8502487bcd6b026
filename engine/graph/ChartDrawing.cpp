/*
 * Paints a described chart into a box of the target's device context. drawChart saves the
 * context's settings, then a ChartPainter makes the fonts, checks the description and takes one of
 * three paths: pie, radar or axis chart. Positions come from the geometry functions; axis charts
 * keep theirs in m_layout, which has to be filled before the axis helpers run. Pen, brush, font
 * and background are state shared by the helpers, so they are selected shortly before they are
 * used. A ChartFailure thrown at any depth ends the drawing and becomes ML_ERR_GRAPH.
 */
#include "engine/graph/ChartDrawing.h"

#include "engine/graph/ChartGeometry.h"
#include "engine/include/mlreport.h"
#include "engine/render/PenBrush.h"
#include "engine/render/RenderTarget.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/sjis/Sjis.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

namespace mlgraph {

namespace {

constexpr int kValueFont = 0;  // value labels, axis titles, pie percentages, radar ring values
constexpr int kLegendFont = 1;  // legend and series labels
constexpr int kCategoryFont = 2;  // category labels, radar spokes, the scatter's horizontal axis
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// The one pattern number that fill() turns into a plain black brush itself instead of asking
// mlBrush.
constexpr int kFillBlack = 12;
constexpr int kSmallMarker = 120;  // hundredths of a millimetre
constexpr int kLargeMarker = 150;
// Far enough out that the rays of a pie's edges keep their angle in whole pixels.
constexpr int kRayLength = 100000;

// A description the chart cannot be drawn from; what was drawn stays.
struct ChartFailure { };

// Indexed directly by a series' pen number, so the order of the entries is part of what chart
// texts mean.
constexpr std::array<gdi::PenStyle, 6> kPenStyles = {gdi::PenStyle::Solid,      gdi::PenStyle::Dash,
                                                     gdi::PenStyle::Dot,        gdi::PenStyle::DashDot,
                                                     gdi::PenStyle::DashDotDot, gdi::PenStyle::Null};

// The context's objects and colours from before the chart, put back when it is done.
class ContextGuard {
public:
    explicit ContextGuard(gdi::DeviceContext& dc)
        : m_dc(dc), m_pen(dc.pen()), m_brush(dc.brush()), m_font(dc.font()), m_bkMode(dc.bkMode()),
          m_bkColor(dc.bkColor()), m_textColor(dc.textColor())
    { }
    ~ContextGuard()
    {
        // A failure can leave the drawing while a plot clip is still set, so the clip is removed
        // here as well as at the normal end.
        m_dc.removeClip();
        m_dc.select(m_pen);
        m_dc.select(m_brush);
        m_dc.select(m_font);
        m_dc.setBkMode(m_bkMode);
        m_dc.setBkColor(m_bkColor);
        m_dc.setTextColor(m_textColor);
    }
    ContextGuard(const ContextGuard&) = delete;
    ContextGuard& operator=(const ContextGuard&) = delete;

private:
    gdi::DeviceContext& m_dc;
    const gdi::Pen m_pen;
    const gdi::Brush m_brush;
    const gdi::Font m_font;
    const gdi::BkMode m_bkMode;
    const QColor m_bkColor;
    const QColor m_textColor;
};

QByteArray decimal(std::int64_t value)
{
    return QByteArray::number(qlonglong(value));
}

// Draws one chart and is then done with. It holds references to the target's context, the pattern
// bitmaps and the description, which must outlive it.
class ChartPainter {
public:
    ChartPainter(MlRenderTarget& target, const ChartDescription& chart, QRect box)
        : m_dc(target.draw), m_patterns(target.patterns), m_chart(chart),
          m_box(box), m_mm{target.state.scale, target.state.binding.drawResolution}
    {
        // The position in chart.fonts is also the role number used by text() and extent(). A font
        // that is not given stays empty here.
        for (std::size_t i = 0; i < m_fonts.size(); ++i) {
            if (const std::optional<FontSpec>& spec = chart.fonts[i]) {
                gdi::Font::Spec font;
                font.face = sjis::toUnicode(spec->face);
                // Points become pixels by way of the scale in percent and 72 points to the inch:
                // size 12 at scale 100 and resolution 600 gives 12 * 100 / 100 * 600 / 72 = 100.
                // The product is made in 64 bits, and both divisions truncate.
                font.height = int(std::int64_t(spec->size) * m_mm.scale / 100 * m_mm.resolution / 72);
                m_fonts[i] = gdi::Font(font);
            }
        }
        // Gives the chart a known start, so that the pen, brush and font of earlier drawing do not
        // show in it. The first font that exists is selected; without one the context keeps its
        // own.
        m_dc.select(gdi::Pen());
        m_dc.select(gdi::Brush::solid(Qt::black));
        for (const std::optional<gdi::Font>& font : m_fonts) {
            if (font) {
                m_dc.select(*font);
                break;
            }
        }
    }

    void run()
    {
        // This has to come before the drawing: it fills m_value and m_horizontal, which
        // drawAxisChart reads without testing the first.
        checkConsistency();
        switch (m_chart.kind) {
        case kPie:
            drawPie();
            break;
        case kRadar:
            drawRadar();
            break;
        default:
            drawAxisChart();
            break;
        }
    }

private:
    // Establishes what the drawing code relies on before anything is painted: steps for the value
    // axis, for scatter charts also horizontal steps and at least one point, and for the other
    // kinds at least one series, so that front() on the series is valid.
    void checkConsistency()
    {
        const int kind = m_chart.kind;
        if (kind != kPie && kind != kRadar) {
            m_value = axisSteps(m_chart.axis.minimum, m_chart.axis.maximum, m_chart.axis.step);
            if (!m_value)
                throw ChartFailure{};
        }
        if (kind == kScatter) {
            const AxisSpec& h = m_chart.horizontal;
            m_horizontal = axisSteps(h.minimum, h.maximum, h.step);
            if (!m_horizontal || m_chart.points.empty() || m_chart.divisor < 0)
                throw ChartFailure{};
        } else if (m_chart.series.empty()) {
            throw ChartFailure{};
        }
        // Spokes and the outline of a series need at least two categories.
        if (kind == kRadar && m_chart.categories.size() < 2)
            throw ChartFailure{};
    }

    // Fonts, texts and their sizes.
    bool hasFont(int role) const { return m_fonts[std::size_t(role)].has_value(); }
    // Without the font the size is 0 by 0, so computations that depend on it go on and reserve no
    // room. With it, the font stays selected in the context afterwards.
    QSize extent(int role, const QByteArray& text)
    {
        if (!hasFont(role))
            return QSize(0, 0);
        m_dc.select(*m_fonts[std::size_t(role)]);
        return m_dc.textExtent(sjis::toUnicode(text));
    }
    // Draws nothing when the role has no font. The mode is set to transparent so that a label does
    // not paint a box over what lies below; fill() sets it back to opaque for shapes.
    void text(int role, QPoint topLeft, const QByteArray& text, std::uint32_t color)
    {
        if (!hasFont(role))
            return;
        m_dc.select(*m_fonts[std::size_t(role)]);
        m_dc.setTextColor(mlColor(color));
        m_dc.setBkMode(gdi::BkMode::Transparent);
        m_dc.textOut(topLeft.x(), topLeft.y(), sjis::toUnicode(text));
    }

    // Pens and brushes.
    void solidPen(std::uint32_t color) { m_dc.select(gdi::Pen(gdi::PenStyle::Solid, 1, mlColor(color))); }
    // A pen number outside the table ends the whole chart, even when parts of it have been
    // painted.
    void seriesPen(const SeriesSpec& series)
    {
        if (series.pen < 0 || series.pen >= int(kPenStyles.size()))
            throw ChartFailure{};
        m_dc.select(gdi::Pen(kPenStyles[std::size_t(series.pen)], 1, mlColor(series.color)));
    }
    // Accepts the pattern numbers from kMlBrushHollow to kFillBlack and fails the chart for
    // others. Background colour and opaque mode are set too, because they decide how the gaps in
    // hatched brushes and dashed pens appear.
    void fill(int pattern, std::uint32_t color, std::uint32_t bkColor)
    {
        if (pattern < kMlBrushHollow || pattern > kFillBlack)
            throw ChartFailure{};
        m_dc.select(pattern == kFillBlack ? gdi::Brush::solid(Qt::black)
                                          : mlBrush(pattern, color, bkColor, m_patterns));
        m_dc.setBkColor(mlColor(bkColor));
        m_dc.setBkMode(gdi::BkMode::Opaque);
    }
    void seriesFill(const SeriesSpec& series) { fill(series.fill, series.color, series.bkColor); }

    void line(QPoint from, QPoint to)
    {
        m_dc.moveTo(from);
        m_dc.lineTo(to);
    }
    // A line leaves out its last pixel, as is usual in GDI. The second line, one pixel long,
    // paints that end point, so the axes meet at their corner.
    void lineWithEnd(QPoint from, QPoint to)
    {
        line(from, to);
        line(to, to + QPoint(1, 0));
    }
    // The corners may come in either order: a bar for a negative value extends to the other side
    // of the zero line, which swaps two of its edges.
    void rectangle(int x1, int y1, int x2, int y2)
    {
        m_dc.rectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    }

    void marker(int shape, QPoint at, int size, std::uint32_t outline, int pattern, std::uint32_t color,
                std::uint32_t bkColor)
    {
        // Shapes outside 1 to 5 mean no marker. The return comes before fill(), so an invalid
        // pattern does not fail the chart when there is nothing to fill.
        if (shape <= 0 || shape > 5)
            return;
        solidPen(outline);
        fill(pattern, color, bkColor);
        // Half the size goes to either side and the division truncates: size 7 at x = 100 reaches
        // from 97 to 103.
        const int l = at.x() - size / 2;
        const int t = at.y() - size / 2;
        const int r = at.x() + size / 2;
        const int b = at.y() + size / 2;
        // In order: square, circle, triangle pointing up, triangle pointing down, and diamond as
        // the default.
        switch (shape) {
        case 1:
            m_dc.rectangle(l, t, r, b);
            break;
        case 2:
            m_dc.ellipse(l, t, r, b);
            break;
        case 3:
            m_dc.polygon({QPoint(at.x(), t), QPoint(r, b), QPoint(l, b)});
            break;
        case 4:
            m_dc.polygon({QPoint(l, t), QPoint(r, t), QPoint(at.x(), b)});
            break;
        default:
            m_dc.polygon({QPoint(at.x(), t), QPoint(r, at.y()), QPoint(at.x(), b), QPoint(l, at.y())});
            break;
        }
    }
    void seriesMarker(const SeriesSpec& series, QPoint at, int size)
    {
        marker(series.marker, at, size, series.color, series.fill, series.color, series.bkColor);
    }

    // The legend: one entry per series, a line with its marker for kinds 4 and 7, else a square.
    void drawLegend(int left, int middle)
    {
        // The height of a digit is the unit for the legend's symbols and their spacing. Without a
        // legend font it is 0, and the names are not drawn either.
        const int h2 = extent(kLegendFont, "0").height();
        const LegendBox legend = legendBox(m_mm, left, middle, int(m_chart.series.size()), h2);
        solidPen(kBlack);
        fill(kMlBrushSolid, kWhite, kWhite);
        const QRect& frame = legend.frame;
        // The far corner is made from width and height, because right() and bottom() of a QRect
        // are one less than that.
        m_dc.rectangle(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
        const bool lines = m_chart.kind == kRadar || m_chart.kind == kLine;
        const int inset = frame.left() + m_mm.mm(1);
        for (std::size_t i = 0; i < m_chart.series.size(); ++i) {
            const SeriesSpec& series = m_chart.series[i];
            const int top = legend.entryTop(int(i));
            int textLeft = 0;
            if (lines) {
                // The sample line is two text heights long with the marker at its middle. With
                // inset 100 and h2 20 it runs from 100 to 140, the marker is at 120, and the name
                // starts 1 mm after 140.
                const int middleY = top + h2 / 2;
                seriesPen(series);
                line(QPoint(inset, middleY), QPoint(inset + 2 * h2, middleY));
                seriesMarker(series, QPoint(inset + h2, middleY), m_mm.hundredths(kSmallMarker));
                textLeft = inset + 2 * h2 + m_mm.mm(1);
            } else {
                // The square's outline is solid here whatever pen the series has; the fill is the
                // one used in the plot.
                solidPen(series.color);
                seriesFill(series);
                m_dc.rectangle(inset, top, inset + h2, top + h2);
                textLeft = inset + h2 + m_mm.mm(1);
            }
            text(kLegendFont, QPoint(textLeft, top), series.name, series.textColor);
        }
    }

    // Kinds 1, 2, 5, 6 and 7.
    void drawAxisChart()
    {
        // The layout needs the digit height and the numbers of categories and series besides the
        // axis steps, so the fonts have to exist by now.
        AxisChartInput input;
        input.kind = m_chart.kind;
        input.box = m_box;
        input.lengths = m_mm;
        input.h1 = extent(kValueFont, "1").height();
        input.categories = int(m_chart.categories.size());
        input.series = int(m_chart.series.size());
        input.value = *m_value;
        if (m_horizontal)
            input.horizontal = *m_horizontal;
        // No layout means that the chart cannot be arranged in the box. Nothing has been painted
        // up to here.
        const std::optional<AxisChartLayout> layout = axisChartLayout(input);
        if (!layout)
            throw ChartFailure{};
        m_layout = *layout;

        // Axes and labels come before the data, so bars and areas paint over the axis lines. They
        // also have to be drawn before the plot clip is set, since the labels lie outside the
        // plot.
        drawAxes();
        drawValueLabels();
        if (m_chart.kind == kScatter) {
            drawHorizontalLabels();
        } else {
            drawCategoryLabels();
            if (m_layout.legend)
                drawLegend(m_layout.right + m_mm.mm(3), m_box.top() + m_box.height() / 2);
        }
        switch (m_chart.kind) {
        case kHorizontalBars:
        case kVerticalBars:
            drawBars();
            break;
        case kStackedArea:
            drawAreas();
            break;
        case kLine:
            drawLines();
            break;
        default:
            drawScatter();
            break;
        }
        // Takes away the clip that the data drawing set through clipToPlot.
        m_dc.removeClip();
    }

    bool valueAxisVertical() const { return m_chart.kind != kHorizontalBars; }
    // The value axis' ticks and labels of kind 1 run along the bottom; the others up the left.
    int valueTickY(int i) const { return m_layout.bottom - m_layout.value.tick(i); }
    int valueTickX(int i) const { return m_layout.left + m_layout.value.tick(i); }
    // A step is the band plus one pixel: left 50 and band 30 put point 2 at 50 + 2 * 31 = 112. The
    // last point takes the right edge itself, so that pixels left over by the division do not
    // leave it short of the edge.
    int pointX(int j) const { return j == m_layout.bands ? m_layout.right : m_layout.left + j * (m_layout.band + 1); }
    // Kind 2's band c starts here; without categories the bands step by B.
    int columnLeft(int c) const
    {
        return m_layout.left + c * (m_chart.categories.empty() ? m_layout.band : m_layout.band + 1);
    }
    // Rows count upwards from the bottom axis. With categories, bottom 500 and band 40, row 2 ends
    // at 500 - 2 * 41 = 418.
    int rowBottom(int c) const
    {
        return m_layout.bottom - c * (m_chart.categories.empty() ? m_layout.band : m_layout.band + 1);
    }

    void drawAxes()
    {
        const AxisChartLayout& p = m_layout;
        solidPen(kBlack);
        // Set here because the context may still have the colour and mode of earlier drawing.
        m_dc.setBkColor(Qt::white);
        m_dc.setBkMode(gdi::BkMode::Opaque);
        lineWithEnd(QPoint(p.left, p.top), QPoint(p.left, p.bottom));
        lineWithEnd(QPoint(p.left, p.bottom), QPoint(p.right, p.bottom));
        const int tick = m_mm.mm(1);
        if (valueAxisVertical()) {
            // A separate zero line is needed when the range goes below 0; otherwise the two axis
            // lines are enough.
            if (m_chart.axis.minimum < 0)
                lineWithEnd(QPoint(p.left, p.zeroY), QPoint(p.right, p.zeroY));
            // There is one more tick than there are whole steps, because both ends count: five
            // steps give the ticks 0 to 5.
            for (int i = 0; i <= p.value.steps.whole; ++i)
                line(QPoint(p.left, valueTickY(i)), QPoint(p.left + tick, valueTickY(i)));
        } else {
            if (m_chart.axis.minimum < 0)
                lineWithEnd(QPoint(p.zeroX, p.top), QPoint(p.zeroX, p.bottom));
            for (int i = 0; i <= p.value.steps.whole; ++i)
                line(QPoint(valueTickX(i), p.bottom), QPoint(valueTickX(i), p.bottom - tick));
        }
        switch (m_chart.kind) {
        case kHorizontalBars:
            // Starts at 1, as the lower edge of row 0 is the axis line itself.
            for (int k = 1; k <= p.bands; ++k)
                line(QPoint(p.left, rowBottom(k)), QPoint(p.left + tick, rowBottom(k)));
            break;
        case kVerticalBars:
            // With categories, neighbouring columns are one pixel apart, and the tick sits on that
            // pixel, just left of where column k starts.
            for (int k = 1; k <= p.bands; ++k)
                line(QPoint(columnLeft(k) - 1, p.bottom), QPoint(columnLeft(k) - 1, p.bottom - tick));
            break;
        case kScatter:
            if (m_chart.horizontal.minimum < 0)
                lineWithEnd(QPoint(p.zeroX, p.top), QPoint(p.zeroX, p.bottom));
            for (int i = 0; i <= p.horizontal.steps.whole; ++i) {
                const int x = p.left + p.horizontal.tick(i);
                line(QPoint(x, p.bottom), QPoint(x, p.bottom - tick));
            }
            break;
        default:
            // For areas and lines the ticks mark the points themselves and not the borders between
            // bands, so they start at 0 on the left axis.
            for (int j = 0; j <= p.bands; ++j)
                line(QPoint(pointX(j), p.bottom), QPoint(pointX(j), p.bottom - tick));
            break;
        }
    }

    // Writes the label with index i at tick i, so axisLabels has to give the values in the order
    // of the ticks. Without the value font the axis title is left out as well.
    void drawValueLabels()
    {
        if (!hasFont(kValueFont))
            return;
        const std::vector<std::int64_t> labels = axisLabels(*m_value);
        const std::uint32_t color = m_chart.axis.labelColor;
        const QSize title = extent(kValueFont, m_chart.axis.title);
        // On a horizontal value axis the labels are centred under their ticks, and the title
        // follows 4 pixels after the last one.
        if (!valueAxisVertical()) {
            const int top = m_layout.bottom + m_mm.mm(1);
            int lastRight = m_layout.left;
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const QSize size = extent(kValueFont, decimal(labels[i]));
                const int left = valueTickX(int(i)) - size.width() / 2;
                text(kValueFont, QPoint(left, top), decimal(labels[i]), color);
                lastRight = left + size.width();
            }
            text(kValueFont, QPoint(lastRight + 4, top), m_chart.axis.title, color);
            return;
        }
        // The start value gives the title a place even if there are no labels. The loop then
        // leaves the position of the last label in it, and the title goes directly above that
        // label with the same left edge.
        QPoint topmost(m_layout.left, m_layout.top);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const QSize size = extent(kValueFont, decimal(labels[i]));
            // Labels end 1 mm left of the axis, so they are aligned on the right, and they are
            // centred vertically on their tick.
            topmost = QPoint(m_layout.left - m_mm.mm(1) - size.width(), valueTickY(int(i)) - size.height() / 2);
            text(kValueFont, topmost, decimal(labels[i]), color);
        }
        text(kValueFont, QPoint(topmost.x(), topmost.y() - title.height()), m_chart.axis.title, color);
    }

    // The horizontal axis of a scatter chart has its own steps, label colour and title, and it
    // uses the font that holds category labels in the other kinds.
    void drawHorizontalLabels()
    {
        if (!hasFont(kCategoryFont))
            return;
        const AxisSpec& axis = m_chart.horizontal;
        const std::vector<std::int64_t> labels = axisLabels(*m_horizontal);
        const int top = m_layout.bottom + m_mm.mm(1);
        int lastRight = m_layout.left;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const QSize size = extent(kCategoryFont, decimal(labels[i]));
            const int left = m_layout.left + m_layout.horizontal.tick(int(i)) - size.width() / 2;
            text(kCategoryFont, QPoint(left, top), decimal(labels[i]), axis.labelColor);
            lastRight = left + size.width();
        }
        text(kCategoryFont, QPoint(lastRight + 5, top), axis.title, axis.labelColor);
    }

    // The category labels, or without categories the series names, along the category axis.
    void drawCategoryLabels()
    {
        const bool categories = !m_chart.categories.empty();
        // Series names use the legend font, and so they can appear when the category font is
        // missing, and the other way round.
        const int role = categories ? kCategoryFont : kLegendFont;
        if (!hasFont(role))
            return;
        const int count = categories ? int(m_chart.categories.size()) : int(m_chart.series.size());
        const int B = m_layout.band;
        for (int c = 0; c < count; ++c) {
            const QByteArray& label = categories ? m_chart.categories[std::size_t(c)].label
                                                 : m_chart.series[std::size_t(c)].name;
            const std::uint32_t color = categories ? m_chart.categories[std::size_t(c)].color
                                                   : m_chart.series[std::size_t(c)].textColor;
            const QSize size = extent(role, label);
            // A series name wider than its band starts at the band's left edge instead of being
            // centred: with band 40 and width 60, centring would start it 10 pixels too far left.
            // Category labels are centred at any width.
            const bool wide = !categories && size.width() > B;
            QPoint at;
            switch (m_chart.kind) {
            case kHorizontalBars:
                // Row labels start 3 mm inside the box and are centred on their row. The clip ends
                // at the axis, so a long label is cut there and does not run into the plot.
                at = QPoint(m_box.left() + m_mm.mm(3), rowBottom(c) - B / 2 - size.height() / 2);
                m_dc.intersectClipRect(m_box.left(), m_box.top(), m_layout.left, m_box.bottom() + 1);
                text(role, at, label, color);
                m_dc.removeClip();
                // The label was drawn under its own clip, so the shared text call after the switch
                // has to be skipped.
                continue;
            case kVerticalBars:
                at = QPoint(wide ? columnLeft(c) : columnLeft(c) + (B - size.width()) / 2,
                            m_layout.bottom + m_mm.mm(1));
                break;
            default:
                // The label belongs to a point and not to a column, so it is centred on the tick.
                // A wide series name starts half a band before it.
                at = QPoint(wide ? pointX(c) - B / 2 : pointX(c) - size.width() / 2, m_layout.bottom + m_mm.mm(1));
                break;
            }
            text(role, at, label, color);
        }
    }

    // A clip rectangle leaves out its right and bottom edge, so 1 is added to keep the pixels on
    // the plot's border. widenRight gives areas and lines a little room past the last point, which
    // lies on the right edge.
    void clipToPlot(int widenRight)
    {
        m_dc.intersectClipRect(m_layout.left, m_layout.top, m_layout.right + 1 + widenRight, m_layout.bottom + 1);
    }

    void drawBars()
    {
        clipToPlot(0);
        const bool categories = !m_chart.categories.empty();
        const int S = int(m_chart.series.size());
        const int B = m_layout.band;
        // With categories the band also has room for two bars that are not drawn, one as a gap on
        // either side: band 60 and 4 series give bars of 10 from 10 to 50. Without categories the
        // single bar takes the middle third, 20 to 40.
        const int bar = categories ? B / (S + 2) : B / 3;
        const int bands = categories ? int(m_chart.categories.size()) : S;
        for (int c = 0; c < bands; ++c) {
            for (int s = 0; s < S; ++s) {
                // Without categories there is one band per series, and band c shows series c
                // alone.
                if (!categories && s != c)
                    continue;
                const SeriesSpec& series = m_chart.series[std::size_t(s)];
                // The offset is the distance in pixels from the zero line. Without categories a
                // series has a single value, at index 0.
                const int offset = m_layout.value.offset(series.values[std::size_t(categories ? c : 0)]);
                const int into = categories ? (s + 1) * bar : bar;
                seriesPen(series);
                seriesFill(series);
                if (m_chart.kind == kVerticalBars) {
                    const int left = columnLeft(c) + into;
                    rectangle(left, m_layout.zeroY, left + bar, m_layout.zeroY - offset);
                } else {
                    // Rows are measured from the bottom, so the first series of a category is its
                    // lowest bar.
                    const int bottom = rowBottom(c) - into;
                    rectangle(m_layout.zeroX, bottom - bar, m_layout.zeroX + offset, bottom);
                }
            }
        }
    }

    // Screen y grows downwards, so the offset is subtracted from the zero line.
    QPoint valuePoint(int j, std::int64_t value) const
    {
        return QPoint(pointX(j), m_layout.zeroY - m_layout.value.offset(value));
    }

    void drawAreas()
    {
        clipToPlot(5);
        // Without categories the chart is one area: each series adds one point, and the first
        // series sets pen and fill for the whole.
        if (m_chart.categories.empty()) {
            // The outline starts along the zero line from right to left, then follows the values
            // from left to right, and the polygon closes itself at the right.
            QList<QPoint> polygon{QPoint(m_layout.right, m_layout.zeroY), QPoint(m_layout.left, m_layout.zeroY)};
            for (std::size_t s = 0; s < m_chart.series.size(); ++s)
                polygon.append(valuePoint(int(s), m_chart.series[s].values.front()));
            seriesPen(m_chart.series.front());
            seriesFill(m_chart.series.front());
            m_dc.polygon(polygon);
            return;
        }
        // Each area reaches from the zero line to the sum of its series and those before it, so
        // the last series is painted first and the others cover its lower part. For values 3 and
        // 4, the area up to 7 comes first, then the one up to 3 over it, which leaves 3 to 7
        // visible for the second series.
        for (std::size_t s = m_chart.series.size(); s-- > 0;) {
            QList<QPoint> polygon{QPoint(m_layout.right, m_layout.zeroY), QPoint(m_layout.left, m_layout.zeroY)};
            for (std::size_t c = 0; c < m_chart.categories.size(); ++c) {
                std::int64_t sum = 0;
                for (std::size_t below = 0; below <= s; ++below)
                    sum += m_chart.series[below].values[c];
                polygon.append(valuePoint(int(c), sum));
            }
            seriesPen(m_chart.series[s]);
            seriesFill(m_chart.series[s]);
            m_dc.polygon(polygon);
        }
    }

    void drawLines()
    {
        clipToPlot(5);
        const int size = m_mm.hundredths(kLargeMarker);
        // The markers come after the line so that they lie on top of it. They select their own
        // solid pen, which is why the series' pen is selected anew for every line.
        auto drawSeries = [&](const SeriesSpec& settings, const QList<QPoint>& points) {
            seriesPen(settings);
            m_dc.polyline(points);
            for (const QPoint& point : points)
                seriesMarker(settings, point, size);
        };
        // Without categories the series form one line with a point each, drawn with the pen and
        // marker of the first series.
        if (m_chart.categories.empty()) {
            QList<QPoint> points;
            for (std::size_t s = 0; s < m_chart.series.size(); ++s)
                points.append(valuePoint(int(s), m_chart.series[s].values.front()));
            drawSeries(m_chart.series.front(), points);
            return;
        }
        for (const SeriesSpec& series : m_chart.series) {
            QList<QPoint> points;
            for (std::size_t c = 0; c < series.values.size(); ++c)
                points.append(valuePoint(int(c), series.values[c]));
            drawSeries(series, points);
        }
    }

    // Point coordinates are in 1/k axis units: the offsets are taken on the bounds times k.
    static AxisScale inUnitsOf(AxisScale scale, std::int64_t k)
    {
        // The scale is a copy, so m_layout stays in axis units. With k = 10 the bounds 0 to 10
        // become 0 to 100, and a coordinate of 25 stands for 2.5 on the axis.
        scale.steps.minimum *= k;
        scale.steps.maximum *= k;
        return scale;
    }

    void drawScatter()
    {
        clipToPlot(0);
        const AxisScale x = inUnitsOf(m_layout.horizontal, m_chart.divisor);
        const AxisScale y = inUnitsOf(m_layout.value, m_chart.divisor);
        const int size = m_mm.hundredths(kSmallMarker);
        for (const ScatterPoint& point : m_chart.points) {
            const QPoint at(m_layout.zeroX + x.offset(point.x), m_layout.zeroY - y.offset(point.y));
            // The pattern makes the inside solid black, so the marker colour appears as the
            // outline. The black passed as fill colour has no effect with this pattern.
            marker(m_chart.markerShape, at, size, m_chart.markerColor, kFillBlack, kBlack, m_chart.markerColor);
        }
    }

    void drawPie()
    {
        // A pie has one slice per series, taken from its first value.
        std::vector<std::int64_t> values;
        for (const SeriesSpec& series : m_chart.series)
            values.push_back(series.values.front());
        // Segments stay in the order of the series, so index i below finds the colours that belong
        // to a slice. Values that give no segments fail the chart before anything is painted.
        const std::optional<std::vector<PieSegment>> segments = pieSegments(values);
        if (!segments)
            throw ChartFailure{};
        const QSize zero = extent(kValueFont, "0");
        const RoundChart pie = roundChart(kPie, m_box, m_mm, zero.width(), zero.height());
        // The legend stands right of the pie's square by 3 mm and three digit widths, which leaves
        // room for percentages at the right rim.
        drawLegend(pie.topLeft.x() + pie.side + m_mm.mm(3) + 3 * zero.width(), m_box.top() + m_box.height() / 2);

        const QPoint c = pie.centre;
        const int r = pie.radius;
        for (std::size_t i = 0; i < segments->size(); ++i) {
            const PieSegment& segment = (*segments)[i];
            // A slice with no angle is skipped, because equal start and end rays would draw the
            // whole ellipse.
            if (segment.angle <= 0)
                continue;
            const SeriesSpec& series = m_chart.series[i];
            solidPen(series.color);
            seriesFill(series);
            // The system sweeps counter-clockwise: from the segment's clockwise end back to its start.
            m_dc.arc(c.x() - r, c.y() - r, c.x() + r, c.y() + r,
                     polarPoint(c, segment.start + segment.angle, kRayLength), polarPoint(c, segment.start, kRayLength),
                     gdi::ArcShape::Pie);
        }
        if (!hasFont(kValueFont))
            return;
        // The percentages come in a second pass so that no later slice covers them. Slices that
        // were skipped above still get their label.
        for (const PieSegment& segment : *segments) {
            const QByteArray label = decimal(segment.percent) + '%';
            // The label is attached to the rim at the middle of the slice; dividing by 2.0 keeps
            // the half degree of an odd angle.
            const QPoint rim = polarPoint(c, segment.start + segment.angle / 2.0, r);
            // The width is taken as digits' widths and not measured: 25% counts as three, so 24
            // pixels for a digit of 8.
            const int width = int(label.size()) * zero.width();
            // The label lies outside the circle: left of the centre it ends at the rim, right of
            // it it starts there, and straight above or below it is centred. The vertical position
            // follows the same rule.
            const int left = rim.x() < c.x() ? rim.x() - width : rim.x() > c.x() ? rim.x() : rim.x() - width / 2;
            const int top = rim.y() < c.y() ? rim.y() - zero.height()
                : rim.y() > c.y()           ? rim.y()
                                            : rim.y() - zero.height() / 2;
            text(kValueFont, QPoint(left, top), label, m_chart.axis.labelColor);
        }
    }

    // Draws a short mark across a spoke. Angles run clockwise from the top, so upright spokes get
    // a level mark, level spokes an upright one, and the others a diagonal that leans against the
    // spoke.
    void radarTick(int angle, QPoint at)
    {
        // The top spoke arrives as 360 and has to be treated as 0.
        const int a = angle % 360;
        if (a == 0 || a == 180)
            line(at - QPoint(2, 0), at + QPoint(2, 0));
        else if (a == 90 || a == 270)
            line(at - QPoint(0, 2), at + QPoint(0, 2));
        else if (a < 90 || (a > 180 && a < 270))
            line(at + QPoint(-2, -2), at + QPoint(2, 2));
        else
            line(at + QPoint(-2, 2), at + QPoint(2, -2));
    }

    void drawRadar()
    {
        const QSize zero = extent(kCategoryFont, "0");
        const RoundChart square = roundChart(kRadar, m_box, m_mm, zero.width(), zero.height());
        const AxisSpec& axis = m_chart.axis;
        // Minimum, maximum, step and radius are taken from the result from here on and not from
        // the axis or the square, so that spokes, ring labels and values share one scale.
        const std::optional<RadarRings> rings = radarRings(axis.minimum, axis.maximum, axis.step, square.radius);
        if (!rings)
            throw ChartFailure{};
        const int R = rings->radius;
        drawLegend(square.topLeft.x() + 2 * R + m_mm.mm(3) + 5 * zero.width(), square.centre.y());

        const QPoint c = square.centre;
        // The top spoke's label stands clear of the ring labels and the axis title, which are
        // centred on the top spoke's outermost tick.
        const int topLabelGap = std::max(6, hasFont(kValueFont) ? extent(kValueFont, "0").height() / 2 + 2 : 0);
        const std::vector<int> angles = spokeAngles(int(m_chart.categories.size()));
        // The top spoke is drawn last, after the others in turn: three categories give the order
        // 1, 2, 0.
        std::vector<std::size_t> order;
        for (std::size_t k = 1; k < angles.size(); ++k)
            order.push_back(k);
        order.push_back(0);
        for (const std::size_t k : order) {
            // The top spoke is given as 360 because an angle of 0 would fall under the test for
            // less than 180 below and place its label at the right.
            const int angle = k == 0 ? 360 : angles[k];
            const QPoint end = polarPoint(c, angle, R);
            solidPen(kBlack);
            line(c, end);
            for (int ring = 1; ring <= rings->rings; ++ring)
                radarTick(angle, polarPoint(c, angle, rings->tickDistance(ring)));
            const CategorySpec& category = m_chart.categories[k];
            const QSize size = extent(kCategoryFont, category.label);
            QPoint at;
            // Labels stand off the end of their spoke: above the top one, below the bottom one,
            // starting 2 pixels to the right in the right half and ending 2 pixels to the left in
            // the left half.
            if (angle == 360)
                at = QPoint(end.x() - size.width() / 2, end.y() - topLabelGap - size.height());
            else if (angle == 180)
                at = QPoint(end.x() - size.width() / 2, end.y() + 2);
            else if (angle < 180)
                at = QPoint(end.x() + 2, end.y());
            else
                at = QPoint(end.x() - 2 - size.width(), end.y());
            text(kCategoryFont, at, category.label, category.color);
        }

        if (hasFont(kValueFont)) {
            // Holds the place of the last ring label drawn, and the axis title then goes to the
            // left of it.
            QPoint outermost = c;
            for (int ring = 1; ring <= rings->rings; ++ring) {
                // The centre stands for the minimum and gets no label, as the rings count from 1:
                // minimum 0 and step 20 give 20, 40 and so on.
                const QByteArray label = decimal(rings->minimum + ring * rings->step);
                const QSize size = extent(kValueFont, label);
                const QPoint tick = polarPoint(c, 0, rings->tickDistance(ring));
                outermost = QPoint(tick.x() - 2 - size.width(), tick.y() - size.height() / 2);
                text(kValueFont, outermost, label, axis.labelColor);
            }
            const QSize title = extent(kValueFont, axis.title);
            text(kValueFont, QPoint(outermost.x() - 2 - title.width(), outermost.y()), axis.title, axis.labelColor);
        }

        const std::int64_t range = rings->maximum - rings->minimum;
        const int size = m_mm.hundredths(kLargeMarker);
        for (const SeriesSpec& series : m_chart.series) {
            QList<QPoint> points;
            for (std::size_t k = 0; k < angles.size(); ++k) {
                // Scales a value to the radius with a truncating division: 25 in a range of 0 to
                // 100 with R 200 lies at 50. A value below the minimum gives a negative distance.
                // The clamp below makes extreme results fit an int before the conversion.
                const std::int64_t distance = (series.values[k] - rings->minimum) * R / range;
                points.append(polarPoint(c, angles[k],
                                         int(std::clamp<std::int64_t>(distance, std::numeric_limits<int>::min() / 2,
                                                                      std::numeric_limits<int>::max() / 2))));
            }
            // The outline repeats the first point to close itself. The markers use the list
            // without the repetition, so the first point is not marked twice.
            QList<QPoint> closed = points;
            closed.append(points.front());
            seriesPen(series);
            m_dc.polyline(closed);
            for (const QPoint& point : points)
                seriesMarker(series, point, size);
        }
    }

    gdi::DeviceContext& m_dc;
    const MlPatternBitmaps& m_patterns;
    const ChartDescription& m_chart;
    const QRect m_box;
    const Lengths m_mm;
    // Indexed by font role; an empty entry makes text() draw nothing and extent() return 0 by 0.
    std::array<std::optional<gdi::Font>, 3> m_fonts;
    // Set by checkConsistency for the axis charts and left empty for pie and radar, which work out
    // their scale in their own way.
    std::optional<AxisSteps> m_value;
    std::optional<AxisSteps> m_horizontal;
    // Filled by drawAxisChart once the layout is accepted; the pie and radar paths do not use it.
    AxisChartLayout m_layout;
};

}  // namespace

int drawChart(MlRenderTarget& target, const ChartDescription& chart, QRect box)
{
    // The guard is made outside the try block, so the old objects are selected again after the
    // painter is gone, whether the chart was finished or not.
    const ContextGuard guard(target.draw);
    try {
        // The painter is also constructed inside the try block, so running out of memory while the
        // fonts are made is reported like a failure in the drawing.
        ChartPainter(target, chart, box).run();
    } catch (const ChartFailure&) {
        return ML_ERR_GRAPH;
    } catch (const std::bad_alloc&) {
        return ML_ERR_GRAPH;
    }
    return 0;
}

}  // namespace mlgraph
