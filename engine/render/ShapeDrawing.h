#pragma once

#include "engine/forms/Record.h"

#include <QList>
#include <QPoint>

#include <cstdint>
#include <vector>

class MlPage;
struct MlRenderTarget;

namespace gdi {
class Path;
}

// The shape objects of a form page on the target's drawing context, each with its own pen,
// brush, colours and background mode. An object whose pen or brush cannot be made draws nothing.
void drawLineObject(MlRenderTarget& target, MlRecord record);
void drawBoxObject(MlRenderTarget& target, MlRecord record);
void drawCircleObject(MlRenderTarget& target, MlRecord record);
void drawArcObject(MlRenderTarget& target, MlRecord record);
// A polygon's points continue in the records after its first one.
void drawPolygonObject(MlRenderTarget& target, const MlPage& page, int index);

// The outline of a box with rounded corners from (left, top) to (right, bottom): corner bits
// 1 top left, 2 top right, 4 bottom left, 8 bottom right; a rounded corner leaves its edges `m`
// before the corner and is one Bézier segment with control points `d` from the corner.
gdi::Path roundedBoxPath(int left, int top, int right, int bottom, int m, int d, unsigned corners);

// A point in the units the curve is built in (form twips, or device pixels).
struct MlCurvePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const MlCurvePoint&) const = default;
};

// The smooth curve over the points P0 .. Pn−1: the start point, then three points per cubic
// segment. The points are control points and midpoints of some pairs are the joints; a closed
// curve of an odd count comes back along the straight edge Pn−1 P0 through its third-points.
// Midpoints and third-points are taken on the offsets from P0, truncating. Needs 3 points or more.
std::vector<MlCurvePoint> smoothCurve(const std::vector<MlCurvePoint>& points, bool closed);
