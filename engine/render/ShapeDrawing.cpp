/*
 * Draws the line, box, circle, arc and polygon objects of a form page. Each draw function reads
 * its record at named offsets, gathers a ShapeStyle, has select put pen, brush and background
 * settings into the context, and skips the object when that fails. Positions are summed in form
 * coordinates and 64 bits, and turned into device pixels afterwards. Rounded boxes and smooth
 * polygons take their Bézier points from roundedBoxPath and smoothCurve, which work on plain
 * numbers and touch no context.
 */
#include "engine/render/ShapeDrawing.h"

#include "engine/forms/FormLayout.h"
#include "engine/forms/Page.h"
#include "engine/render/Coordinates.h"
#include "engine/render/PenBrush.h"
#include "engine/render/RenderTarget.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Path.h"

#include <algorithm>

using mlform::fieldOffset;

namespace {

namespace line {
constexpr int kBkMode = fieldOffset(mlform::kLineFields, "bkMode");
constexpr int kPen = fieldOffset(mlform::kLineFields, "pen");
constexpr int kX = fieldOffset(mlform::kLineFields, "x");
constexpr int kY = fieldOffset(mlform::kLineFields, "y");
constexpr int kDx = fieldOffset(mlform::kLineFields, "dx");
constexpr int kDy = fieldOffset(mlform::kLineFields, "dy");
constexpr int kColor = fieldOffset(mlform::kLineFields, "color");
constexpr int kBkColor = fieldOffset(mlform::kLineFields, "bkColor");
}  // namespace line

// BOX and CIRCLE share their first 44 bytes.
namespace box {
constexpr int kBkMode = fieldOffset(mlform::kBoxFields, "bkMode");
constexpr int kBrush = fieldOffset(mlform::kBoxFields, "brush");
constexpr int kCorners = fieldOffset(mlform::kBoxFields, "corners");
constexpr int kPen = fieldOffset(mlform::kBoxFields, "pen");
constexpr int kX = fieldOffset(mlform::kBoxFields, "x");
constexpr int kY = fieldOffset(mlform::kBoxFields, "y");
constexpr int kWidth = fieldOffset(mlform::kBoxFields, "width");
constexpr int kHeight = fieldOffset(mlform::kBoxFields, "height");
constexpr int kColor = fieldOffset(mlform::kBoxFields, "color");
constexpr int kBkColor = fieldOffset(mlform::kBoxFields, "bkColor");
constexpr int kRadius = fieldOffset(mlform::kBoxFields, "radius");
// drawCircleObject reads circle records with these box offsets; the build stops if bkColor no
// longer lies at the same place in both tables.
static_assert(fieldOffset(mlform::kCircleFields, "bkColor") == kBkColor);
}  // namespace box

namespace arc {
constexpr int kBkMode = fieldOffset(mlform::kArcFields, "bkMode");
constexpr int kBrush = fieldOffset(mlform::kArcFields, "brush");
constexpr int kShape = fieldOffset(mlform::kArcFields, "shape");
constexpr int kPen = fieldOffset(mlform::kArcFields, "pen");
constexpr int kX = fieldOffset(mlform::kArcFields, "x");
constexpr int kY = fieldOffset(mlform::kArcFields, "y");
constexpr int kWidth = fieldOffset(mlform::kArcFields, "width");
constexpr int kHeight = fieldOffset(mlform::kArcFields, "height");
constexpr int kStartX = fieldOffset(mlform::kArcFields, "startX");
constexpr int kStartY = fieldOffset(mlform::kArcFields, "startY");
constexpr int kEndX = fieldOffset(mlform::kArcFields, "endX");
constexpr int kEndY = fieldOffset(mlform::kArcFields, "endY");
constexpr int kColor = fieldOffset(mlform::kArcFields, "color");
constexpr int kBkColor = fieldOffset(mlform::kArcFields, "bkColor");
}  // namespace arc

namespace polygon {
constexpr int kBkMode = fieldOffset(mlform::kPolygonFields, "bkMode");
constexpr int kBrush = fieldOffset(mlform::kPolygonFields, "brush");
constexpr int kLineType = fieldOffset(mlform::kPolygonFields, "lineType");
constexpr int kClosed = fieldOffset(mlform::kPolygonFields, "closed");
constexpr int kPen = fieldOffset(mlform::kPolygonFields, "pen");
constexpr int kPointCount = fieldOffset(mlform::kPolygonFields, "pointCount");
constexpr int kColor = fieldOffset(mlform::kPolygonFields, "color");
constexpr int kBkColor = fieldOffset(mlform::kPolygonFields, "bkColor");
constexpr int kStraight = 1;
// A cubic Bézier segment takes four points, so drawPolygonObject draws a smooth polygon of fewer
// with straight lines.
constexpr int kFewestSmooth = 4;
}  // namespace polygon

// Bits of a box's corner field, which may be combined: 5 rounds the two left corners.
constexpr unsigned kTopLeft = 1;
constexpr unsigned kTopRight = 2;
constexpr unsigned kBottomLeft = 4;
constexpr unsigned kBottomRight = 8;
constexpr unsigned kAllCorners = 0xF;

// What a shape draws with; brush -1 for a line, which has none.
struct ShapeStyle {
    int bkMode = 1;
    std::int32_t pen = 0;
    int brush = -1;
    std::uint32_t color = 0;
    std::uint32_t bkColor = 0xFFFFFF;
};

bool select(MlRenderTarget& target, const ShapeStyle& style)
{
    const MlObjectColors colors = mlObjectColors(target, style.color, style.bkColor);
    mlSelectBkMode(target, style.bkMode);
    // Needed for lines, which select no brush; for other shapes mlSelectBrush then finds the
    // colour already in force.
    mlSelectBkColor(target, colors.bkColor);
    if (!mlSelectPen(target, style.pen, colors.color))
        return false;
    return style.brush < 0 || mlSelectBrush(target, style.brush, colors.color, colors.bkColor);
}

// A shape's bounding box in device pixels.
struct DeviceBox {
    int left;
    int top;
    int right;
    int bottom;
};

// x, y, width and height are field offsets, not values. The far edges are converted as positions,
// not as a converted size added on, so a box ending where another begins gets the same pixel
// there.
DeviceBox deviceBox(const MlRenderState& state, MlRecord r, int x, int y, int width, int height)
{
    const std::int64_t left = r.i32(x);
    const std::int64_t top = r.i32(y);
    return {mlDeviceX(state, left), mlDeviceY(state, top), mlDeviceX(state, left + r.i32(width)),
            mlDeviceY(state, top + r.i32(height))};
}

void drawRoundedBox(MlRenderTarget& target, MlRecord r, const DeviceBox& b, unsigned corners)
{
    const std::int64_t width = mlTwipsToHundredthsMm(r.i32(box::kWidth));
    const std::int64_t height = mlTwipsToHundredthsMm(r.i32(box::kHeight));
    // The radius is stored in hundredths of a millimetre, so the sides are converted from twips to
    // compare with it. It is cut to the shorter side.
    const std::int64_t radius = std::min({std::int64_t(r.i32(box::kRadius)), width, height});
    const int pixels = mlHundredthsMmToPixels(radius, target.state.binding.drawResolution);
    const int m = mlScaled(target.state, pixels);
    // Half the scaled radius, taken from the unscaled pixels so that it is rounded once: 25 pixels
    // at scale 150 give 3750 / 200 = 18.
    const int d = static_cast<int>(std::int64_t(pixels) * target.state.scale / 200);
    target.draw.strokeAndFillPath(roundedBoxPath(b.left, b.top, b.right, b.bottom, m, d, corners));
}

gdi::ArcShape arcShape(int shape)
{
    return shape == 1 ? gdi::ArcShape::Arc : shape == 2 ? gdi::ArcShape::Pie : gdi::ArcShape::Chord;
}

MlCurvePoint offsetPoint(const MlCurvePoint& origin, std::int64_t dx, std::int64_t dy)
{
    return {origin.x + dx, origin.y + dy};
}

// Pa + Pb halved on the offsets from P0.
MlCurvePoint midpoint(const std::vector<MlCurvePoint>& p, std::size_t a, std::size_t b)
{
    // Halving offsets rounds towards P0: with P0 at 100 and points at 97 and 96, -7 / 2 is -3 and
    // gives 97, where halving the plain sum 193 would give 96.
    return offsetPoint(p[0], (p[a].x - p[0].x + p[b].x - p[0].x) / 2, (p[a].y - p[0].y + p[b].y - p[0].y) / 2);
}

// P0 + thirds / 3 × (Pn−1 − P0).
MlCurvePoint thirdPoint(const std::vector<MlCurvePoint>& p, int thirds)
{
    const MlCurvePoint& last = p.back();
    return offsetPoint(p[0], (last.x - p[0].x) * thirds / 3, (last.y - p[0].y) * thirds / 3);
}

// The first stored point is a position; later ones are offsets from that first point, not from
// their predecessor: (100, 100), (50, 0), (50, 50) become (100, 100), (150, 100), (150, 150). One
// missing point empties the whole result, and the polygon is not drawn.
std::vector<MlCurvePoint> polygonPoints(const MlPage& page, int index, int count)
{
    std::vector<MlCurvePoint> points;
    for (int j = 0; j < count; ++j) {
        const auto point = page.polygonPoint(index, j);
        if (!point)
            return {};
        if (j == 0)
            points.push_back({(*point)[0], (*point)[1]});
        else
            points.push_back(offsetPoint(points.front(), (*point)[0], (*point)[1]));
    }
    return points;
}

QPoint device(const MlRenderState& state, const MlCurvePoint& p)
{
    return mlDevicePoint(state, p.x, p.y);
}

}  // namespace

void drawLineObject(MlRenderTarget& target, MlRecord r)
{
    // Pen value 0 would mean no outline, so mlLinePenValue replaces it with a thin pen; brush -1
    // tells select to leave the brush alone.
    const ShapeStyle style{r.i16(line::kBkMode), mlLinePenValue(r.i32(line::kPen)), -1, r.u32(line::kColor),
                           r.u32(line::kBkColor)};
    if (!select(target, style))
        return;
    const std::int64_t x = r.i32(line::kX);
    const std::int64_t y = r.i32(line::kY);
    const QPoint end = mlDevicePoint(target.state, x + r.i32(line::kDx), y + r.i32(line::kDy));
    target.draw.moveTo(mlDevicePoint(target.state, x, y));
    target.draw.lineTo(end);
    // The end pixel and its right neighbour are set as well: lines leave out their last point, so
    // the short segment after the end runs to the pixel beyond that neighbour.
    target.draw.lineTo(end + QPoint(2, 0));
}

void drawBoxObject(MlRenderTarget& target, MlRecord r)
{
    const ShapeStyle style{r.i16(box::kBkMode), r.i32(box::kPen), r.i16(box::kBrush), r.u32(box::kColor),
                           r.u32(box::kBkColor)};
    if (!select(target, style))
        return;
    const DeviceBox b = deviceBox(target.state, r, box::kX, box::kY, box::kWidth, box::kHeight);
    const unsigned corners = r.u16(box::kCorners) & kAllCorners;
    // A GDI rectangle leaves out its right and bottom edges, so the plain box adds 1 to reach the
    // pixels where the rounded path has its own edges.
    if (r.i32(box::kRadius) > 0 && corners != 0)
        drawRoundedBox(target, r, b, corners);
    else
        target.draw.rectangle(b.left, b.top, b.right + 1, b.bottom + 1);
}

void drawCircleObject(MlRenderTarget& target, MlRecord r)
{
    const ShapeStyle style{r.i16(box::kBkMode), r.i32(box::kPen), r.i16(box::kBrush), r.u32(box::kColor),
                           r.u32(box::kBkColor)};
    if (!select(target, style))
        return;
    const DeviceBox b = deviceBox(target.state, r, box::kX, box::kY, box::kWidth, box::kHeight);
    target.draw.ellipse(b.left, b.top, b.right, b.bottom);
}

void drawArcObject(MlRenderTarget& target, MlRecord r)
{
    const int shape = r.i16(arc::kShape);
    // Tested before select, so an unknown shape leaves the context and its cache as they were.
    if (shape < 1 || shape > 3)
        return;
    const ShapeStyle style{r.i16(arc::kBkMode), r.i32(arc::kPen), r.i16(arc::kBrush), r.u32(arc::kColor),
                           r.u32(arc::kBkColor)};
    if (!select(target, style))
        return;
    const DeviceBox b = deviceBox(target.state, r, arc::kX, arc::kY, arc::kWidth, arc::kHeight);
    const std::int64_t x = r.i32(arc::kX);
    const std::int64_t y = r.i32(arc::kY);
    // Start and end are stored as offsets from the box's x and y, not from its centre.
    const QPoint start = mlDevicePoint(target.state, x + r.i32(arc::kStartX), y + r.i32(arc::kStartY));
    const QPoint end = mlDevicePoint(target.state, x + r.i32(arc::kEndX), y + r.i32(arc::kEndY));
    target.draw.arc(b.left, b.top, b.right, b.bottom, start, end, arcShape(shape));
}

void drawPolygonObject(MlRenderTarget& target, const MlPage& page, int index)
{
    const MlRecord r = page.record(mlform::kPolygon, index);
    const std::vector<MlCurvePoint> points = polygonPoints(page, index, r.i32(polygon::kPointCount));
    if (points.empty())
        return;
    const ShapeStyle style{r.i16(polygon::kBkMode), r.i32(polygon::kPen), r.i16(polygon::kBrush),
                           r.u32(polygon::kColor), r.u32(polygon::kBkColor)};
    if (!select(target, style))
        return;
    const bool closed = r.i16(polygon::kClosed) == 1;
    if (r.i16(polygon::kLineType) == polygon::kStraight || points.size() < std::size_t(polygon::kFewestSmooth)) {
        QList<QPoint> corners;
        for (const MlCurvePoint& p : points)
            corners.append(device(target.state, p));
        if (closed)
            target.draw.polygon(corners);
        else
            target.draw.polyline(corners);
        return;
    }
    const std::vector<MlCurvePoint> curve = smoothCurve(points, closed);
    gdi::Path path;
    path.moveTo(device(target.state, curve.front()));
    // After the start point each segment takes two control points and an end, so 7 points give
    // segments at k = 1 and 4. smoothCurve's counts fit this with none left over.
    for (std::size_t k = 1; k + 2 < curve.size(); k += 3)
        path.bezierTo(device(target.state, curve[k]), device(target.state, curve[k + 1]),
                      device(target.state, curve[k + 2]));
    if (closed) {
        path.closeFigure();
        target.draw.strokeAndFillPath(path);
    } else {
        target.draw.strokePath(path);
    }
}

// The outline runs down the left side, along the bottom, up the right and back along the top. A
// rounded corner begins and ends m pixels from the corner point, with its control points d pixels
// from it: for a box from (0, 0) to (100, 50), m 20 and d 10, the bottom left goes from (0, 30) by
// (0, 40) and (10, 50) to (20, 50).
gdi::Path roundedBoxPath(int left, int top, int right, int bottom, int m, int d, unsigned corners)
{
    const auto rounded = [corners](unsigned corner) { return (corners & corner) != 0; };
    gdi::Path path;
    path.moveTo(QPoint(left, rounded(kTopLeft) ? top + m : top));
    if (rounded(kBottomLeft)) {
        path.lineTo(QPoint(left, bottom - m));
        path.bezierTo(QPoint(left, bottom - d), QPoint(left + d, bottom), QPoint(left + m, bottom));
    } else {
        path.lineTo(QPoint(left, bottom));
    }
    if (rounded(kBottomRight)) {
        path.lineTo(QPoint(right - m, bottom));
        path.bezierTo(QPoint(right - d, bottom), QPoint(right, bottom - d), QPoint(right, bottom - m));
    } else {
        path.lineTo(QPoint(right, bottom));
    }
    if (rounded(kTopRight)) {
        path.lineTo(QPoint(right, top + m));
        path.bezierTo(QPoint(right, top + d), QPoint(right - d, top), QPoint(right - m, top));
    } else {
        path.lineTo(QPoint(right, top));
    }
    if (rounded(kTopLeft)) {
        path.lineTo(QPoint(left + m, top));
        path.bezierTo(QPoint(left + d, top), QPoint(left, top + d), QPoint(left, top + m));
    } else {
        path.lineTo(QPoint(left, top));
    }
    path.closeFigure();
    return path;
}

// Builds a chain of cubic Bézier segments. Most polygon points become control points, and joints
// are put on the line between the control points beside them, so the curve passes without a kink.
// With M23 the midpoint of P2 and P3, five open points give P0, P1, P2, M23, P3, M34, P4; four
// closed ones give M01, P1, P2, M23, P3, P0, M01. Fewer than three points give an empty result.
std::vector<MlCurvePoint> smoothCurve(const std::vector<MlCurvePoint>& p, bool closed)
{
    const std::size_t n = p.size();
    if (n < 3)
        return {};
    std::vector<MlCurvePoint> curve;
    // A closed curve starts and finishes halfway between P0 and P1, and P0 itself becomes a
    // control point.
    curve.push_back(closed ? midpoint(p, 0, 1) : p[0]);
    curve.push_back(p[1]);
    if (!closed && n == 3) {
        // One segment with the middle point as both of its control points.
        curve.push_back(p[1]);
        curve.push_back(p[2]);
        return curve;
    }
    curve.push_back(p[2]);
    // An open curve keeps its last point back as the end of the final segment.
    const std::size_t lastInLoop = closed ? n - 1 : n - 2;
    for (std::size_t k = 3; k <= lastInLoop; ++k) {
        // P1 and P2 serve the first segment, so each odd k starts a new pair of control points and
        // needs a joint before it.
        if (k % 2 == 1)
            curve.push_back(midpoint(p, k - 1, k));
        curve.push_back(p[k]);
    }
    if (closed) {
        // P1 to the last point then form full pairs, and P0 has no partner. The joint goes two
        // thirds of the way from P0 to the last point and the partner one third, so both lie on
        // the closing side.
        if (n % 2 == 1) {
            curve.push_back(thirdPoint(p, 2));
            curve.push_back(thirdPoint(p, 1));
        }
        curve.push_back(p[0]);
        curve.push_back(midpoint(p, 0, 1));
    } else {
        // The inner points are then odd in number, so the last of them lacks a second control
        // point; the midpoint towards the end point supplies it.
        if (n % 2 == 1)
            curve.push_back(midpoint(p, n - 2, n - 1));
        curve.push_back(p[n - 1]);
    }
    return curve;
}
