/*
 * Draws figures, images and text with the semantics of a GDI device context through the QPainter
 * that surface() hands out. The selected pen, brush, font, colours and clip are held in the
 * context and reach the painter only when something is drawn, so they can be changed while there
 * is no painter. Drawing begins with prepared(), which sets the painter's basic state, and
 * outlined figures then pass as a QPainterPath to drawShape, which fills before it strokes. Text
 * reaches the painter as characters in textOut, or as glyph runs that surfaceDrawsGlyphs may take
 * first.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/Path.h"
#include "platform/gdi/ShapedTexts.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace gdi {
namespace {

// The image with its white pixels made transparent.
QImage withoutWhite(const QImage& image)
{
    // This format keeps colour unmultiplied by alpha, so a half-transparent white still reads as
    // 0xFFFFFF below.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // The mask leaves alpha out of the test, and only exact white matches: 0xFEFEFE stays.
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF)
                row[x] = 0;
        }
    }
    return out;
}

// The figure of a box whose right and bottom edges lie outside it: a one-pixel outline runs
// along the pixels left to right - 1 and top to bottom - 1.
QRectF frameOf(int left, int top, int right, int bottom)
{
    const int l = std::min(left, right);
    const int r = std::max(left, right);
    const int t = std::min(top, bottom);
    const int b = std::max(top, bottom);
    // The edges are sorted first, so swapped corners give the same figure. From 10 to 20 the width
    // is 9, which puts the outline on pixels 10 to 19.
    return QRectF(l, t, r - l - 1, b - t - 1);
}

// The angle, in degrees, at which Qt's arcs reach the ray from the centre of `frame` towards `p`.
qreal arcAngle(const QRectF& frame, QPoint p)
{
    // A box one pixel wide has a frame of width 0; the lower limit keeps the division below from
    // being by zero.
    const qreal rx = std::max(frame.width() / 2, 0.5);
    const qreal ry = std::max(frame.height() / 2, 0.5);
    const QPointF c = frame.center();
    // Dividing by the radii turns the ellipse into a circle, because Qt measures arc angles on
    // that circle. With radii 10 and 5, a point 10 right of and 5 above the centre gives 45
    // degrees, not the 26.6 of the plain ray. The y difference is negated because device y grows
    // downwards.
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / std::numbers::pi;
}

// Where textOut puts a text: its first cell's top left at (x, y), turned by the font's escapement.
QTransform textPlacement(int x, int y, const Font& font)
{
    QTransform placement;
    placement.translate(x, y);
    // Escapement counts tenths of a degree counter-clockwise and Qt turns clockwise, so 900
    // becomes -90 and the text runs upwards. As the translation is set first, the turn is about
    // the text's own corner, not the device origin.
    if (font.spec().escapement != 0)
        placement.rotate(-font.spec().escapement / 10.0);
    return placement;
}

// The width comes from the face's own advances; the positions stored in the run play no part.
qreal advanceOf(const QGlyphRun& run)
{
    qreal advance = 0;
    for (const QPointF& step : run.rawFont().advancesForGlyphIndexes(run.glyphIndexes()))
        advance += step.x();
    return advance;
}

}  // namespace

DeviceContext::DeviceContext(const DeviceCaps& caps) : m_caps(caps)
{ }

// Defined here because the header only declares ShapedTexts, and the unique_ptr needs the complete
// type to delete it.
DeviceContext::~DeviceContext() = default;

Pen DeviceContext::select(const Pen& pen)
{
    return std::exchange(m_pen, pen);
}

Brush DeviceContext::select(const Brush& brush)
{
    return std::exchange(m_brush, brush);
}

Font DeviceContext::select(const Font& font)
{
    return std::exchange(m_font, font);
}

QColor DeviceContext::setTextColor(const QColor& color)
{
    return std::exchange(m_textColor, color);
}

QColor DeviceContext::setBkColor(const QColor& color)
{
    return std::exchange(m_bkColor, color);
}

BkMode DeviceContext::setBkMode(BkMode mode)
{
    return std::exchange(m_bkMode, mode);
}

void DeviceContext::intersectClipRect(int left, int top, int right, int bottom)
{
    // A QRect made from two points includes both of them, hence the -1: edges 0 and 10 cover
    // pixels 0 to 9.
    const QRect box(QPoint(std::min(left, right), std::min(top, bottom)),
                    QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
    // Boxes that do not meet leave an empty rectangle, not nullopt. prepared() therefore still
    // clips, and nothing is drawn until removeClip.
    m_clip = m_clip ? m_clip->intersected(box) : box;
}

void DeviceContext::removeClip()
{
    m_clip.reset();
}

// State is set anew for each drawing call, since surface() may return another painter than last
// time. The clip is read in the painter's current transform, so whoever changes that transform has
// to put it back before the next call.
QPainter* DeviceContext::prepared()
{
    QPainter* painter = surface();
    if (!painter)
        return nullptr;
    painter->setRenderHint(QPainter::Antialiasing, false);
    // A fixed origin makes the patterns of neighbouring figures line up.
    painter->setBrushOrigin(0, 0);
    if (m_clip)
        painter->setClipRect(*m_clip);
    else
        painter->setClipping(false);
    return painter;
}

// GDI paints the gaps of a broken line in the background colour when the mode is opaque. This is
// done by a solid line of the same width and caps first, with the dashes drawn over it.
void DeviceContext::strokeWithPen(QPainter& painter, const QPainterPath& path)
{
    if (m_pen.isNull())
        return;
    const QPen pen = m_pen.toQPen();
    // drawPath also fills, so the brush left by drawShape would otherwise cover the figure again.
    painter.setBrush(Qt::NoBrush);
    if (m_pen.style() != PenStyle::Solid && m_bkMode == BkMode::Opaque) {
        QPen gaps(m_bkColor, pen.widthF());
        gaps.setCapStyle(pen.capStyle());
        painter.setPen(gaps);
        painter.drawPath(path);
    }
    painter.setPen(pen);
    painter.drawPath(path);
}

// Fill and outline are separate passes, so that strokeWithPen can lay its gap colour between the
// fill and the dashes. The result tells only whether there was a painter: a null pen with a hollow
// brush still returns true.
bool DeviceContext::drawShape(const QPainterPath& path, bool fill, bool stroke)
{
    QPainter* painter = prepared();
    if (!painter)
        return false;
    if (fill && !m_brush.isHollow()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_brush.toQBrush(m_textColor, m_bkColor, m_bkMode == BkMode::Opaque));
        painter->drawPath(path);
    }
    if (stroke)
        strokeWithPen(*painter, path);
    return true;
}

// The current position moves even when there is nothing to draw on, so a chain of lines continues
// from the right point.
bool DeviceContext::lineTo(QPoint p)
{
    QPainterPath path(m_position);
    path.lineTo(p);
    m_position = p;
    return drawShape(path, false, true);
}

// The current position is neither used nor changed. Fewer than two points return false, just as a
// missing surface does.
bool DeviceContext::polyline(const QList<QPoint>& points)
{
    if (points.size() < 2)
        return false;
    QPainterPath path(points.front());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return drawShape(path, false, true);
}

bool DeviceContext::rectangle(int left, int top, int right, int bottom)
{
    QPainterPath path;
    path.addRect(frameOf(left, top, right, bottom));
    return drawShape(path, true, true);
}

bool DeviceContext::ellipse(int left, int top, int right, int bottom)
{
    QPainterPath path;
    path.addEllipse(frameOf(left, top, right, bottom));
    return drawShape(path, true, true);
}

bool DeviceContext::arc(int left, int top, int right, int bottom, QPoint start, QPoint end, ArcShape shape)
{
    const QRectF frame = frameOf(left, top, right, bottom);
    const qreal from = arcAngle(frame, start);
    qreal span = arcAngle(frame, end) - from;
    // Both angles lie between -180 and 180, so one added turn is enough. From 90 to 0 the
    // difference of -90 becomes 270 counter-clockwise, and equal rays become 360.
    if (span <= 0)
        span += 360;
    QPainterPath path;
    // arcTo joins the current point to the start of the arc with a line. For a pie that line is
    // the first radius and closeSubpath adds the second; otherwise the path must already stand on
    // the arc, and closing it draws the chord.
    if (shape == ArcShape::Pie)
        path.moveTo(frame.center());
    else
        path.arcMoveTo(frame, from);
    path.arcTo(frame, from, span);
    if (shape == ArcShape::Arc)
        return drawShape(path, false, true);
    path.closeSubpath();
    return drawShape(path, true, true);
}

bool DeviceContext::polygon(const QList<QPoint>& points)
{
    if (points.size() < 2)
        return false;
    QPainterPath path(points.front());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    path.closeSubpath();
    // Areas enclosed an even number of times stay unfilled, such as the middle of a five-pointed
    // star drawn in one stroke.
    path.setFillRule(Qt::OddEvenFill);
    return drawShape(path, true, true);
}

// An empty path returns false before a painter is asked for; the two methods below do the same.
bool DeviceContext::strokePath(const Path& path)
{
    return !path.isEmpty() && drawShape(path.qpath(), false, true);
}

bool DeviceContext::fillPath(const Path& path)
{
    return !path.isEmpty() && drawShape(path.qpath(), true, false);
}

bool DeviceContext::strokeAndFillPath(const Path& path)
{
    return !path.isEmpty() && drawShape(path.qpath(), true, true);
}

bool DeviceContext::fillRect(int left, int top, int right, int bottom, const Brush& brush)
{
    QPainter* painter = prepared();
    if (!painter)
        return false;
    // No outline is drawn here, so the box keeps its full size: 10 to 20 fills ten pixels, where
    // frameOf gives a width of 9.
    const QRectF box(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top));
    painter->fillRect(box, brush.toQBrush(m_textColor, m_bkColor, m_bkMode == BkMode::Opaque));
    return true;
}

bool DeviceContext::drawImage(int left, int top, int right, int bottom, const QImage& image, ImageOp op)
{
    QPainter* painter = prepared();
    if (!painter || image.isNull())
        return false;
    const QRectF box(left, top, right - left, bottom - top);
    if (op == ImageOp::Copy) {
        painter->drawImage(box, image);
        return true;
    }
    if (painter->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
        painter->save();
        painter->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter->drawImage(box, image.convertToFormat(QImage::Format_RGB32));
        painter->restore();
        return true;
    }
    // Exact for black and white only. Grey 0x808080 ANDed with 0x3366CC would give 0x000080, while
    // here the grey itself is painted.
    painter->drawImage(box, withoutWhite(image));
    return true;
}

bool DeviceContext::textOut(int x, int y, const QString& text)
{
    QPainter* painter = prepared();
    if (!painter)
        return false;
    const QFont& font = m_font.qfont();
    const QFontMetricsF metrics(font);
    painter->save();
    painter->translate(x, y);
    if (m_font.spec().escapement != 0)
        painter->rotate(-m_font.spec().escapement / 10.0);
    if (m_bkMode == BkMode::Opaque)
        painter->fillRect(QRectF(0, 0, metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()),
                          m_bkColor);
    painter->setFont(font);
    painter->setPen(m_textColor);
    // drawText wants the baseline, which lies one ascent below the cell's top.
    painter->drawText(QPointF(0, metrics.ascent()), text);
    painter->restore();
    return true;
}

bool DeviceContext::glyphRunOut(int x, int y, const QGlyphRun& run)
{
    QPainter* painter = prepared();
    if (!painter)
        return false;
    const QFontMetricsF metrics(m_font.qfont());
    // Only the placement changes, and goes back after: a whole saved state would be written
    // out again and again by a PDF.
    const QTransform before = painter->transform();
    // The placement is combined with the painter's own transform instead of replacing it.
    painter->setTransform(textPlacement(x, y, m_font), true);
    if (m_bkMode == BkMode::Opaque)
        painter->fillRect(QRectF(0, 0, advanceOf(run), metrics.ascent() + metrics.descent()), m_bkColor);
    painter->setPen(m_textColor);
    // The glyphs stand on the baseline of their own face, which may be sized finer than the font.
    const QRawFont face = run.rawFont();
    const QPointF origin(0, face.isValid() ? face.ascent() : metrics.ascent());
    if (!surfaceDrawsGlyphs(*painter, origin, run))
        painter->drawGlyphRun(origin, run);
    painter->setTransform(before);
    return true;
}

bool DeviceContext::formGlyphOut(int x, int y, const QGlyphRun& run, const QString& characters)
{
    if (!glyphRunOut(x, y, run))
        return false;
    // The visible glyph is already drawn by now, so leaving early still counts as success.
    if (!readsTextOfGlyphs() || characters.isEmpty())
        return true;
    // Prepared by glyphRunOut. The characters are shaped as a painter shapes a text, once.
    QPainter* painter = surface();
    if (!m_shapedTexts)
        m_shapedTexts = std::make_unique<ShapedTexts>();
    const ShapedTexts::Shaped& shapedText = m_shapedTexts->of(m_font.qfont(), characters);
    // The runs are shifted by the difference between the font's ascent and the one they were
    // shaped with: 12 against 14 gives -2.
    const QPointF origin(0, QFontMetricsF(m_font.qfont()).ascent() - shapedText.ascent);
    const QTransform before = painter->transform();
    const QPen pen = painter->pen();
    painter->setTransform(textPlacement(x, y, m_font), true);
    painter->setPen(Qt::transparent);
    for (const QGlyphRun& shaped : shapedText.runs) {
        if (!surfaceDrawsGlyphs(*painter, origin, shaped))
            painter->drawGlyphRun(origin, shaped);
    }
    painter->setPen(pen);
    painter->setTransform(before);
    return true;
}

bool DeviceContext::strokeAndFillGlyphRun(int x, int y, const QGlyphRun& run)
{
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QPointF baseline(0, QFontMetricsF(m_font.qfont()).ascent());
    QPainterPath outlines;
    outlines.setFillRule(Qt::WindingFill);  // glyph contours may overlap
    for (qsizetype i = 0; i < std::min(glyphs.size(), positions.size()); ++i)
        outlines.addPath(font.pathForGlyph(glyphs[i]).translated(baseline + positions[i]));
    // The outlines are transformed, not the painter, so pen and brush patterns are not turned with
    // the text. A run without contours, such as one of spaces, returns false.
    return !outlines.isEmpty() && drawShape(textPlacement(x, y, m_font).map(outlines), true, true);
}

bool DeviceContext::surfaceDrawsGlyphs(QPainter&, QPointF, const QGlyphRun&)
{
    return false;
}

QSize DeviceContext::textExtent(const QString& text) const
{
    const QFontMetricsF metrics(m_font.qfont());
    return QSize(static_cast<int>(std::lround(metrics.horizontalAdvance(text))),
                 static_cast<int>(std::lround(metrics.ascent() + metrics.descent())));
}

TextMetrics DeviceContext::textMetrics() const
{
    const QFontMetricsF metrics(m_font.qfont());
    TextMetrics result;
    result.ascent = static_cast<int>(std::lround(metrics.ascent()));
    result.descent = static_cast<int>(std::lround(metrics.descent()));
    // Summing the rounded parts keeps height equal to ascent plus descent. For 10.4 and 3.4 this
    // gives 13, where textExtent rounds the sum 13.8 to 14.
    result.height = result.ascent + result.descent;
    result.averageCharWidth = static_cast<int>(std::lround(metrics.averageCharWidth()));
    result.maxCharWidth = static_cast<int>(std::lround(metrics.maxWidth()));
    return result;
}

}  // namespace gdi
