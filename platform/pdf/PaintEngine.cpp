/*
 * Turns painter calls into drawings on the document's open page. updateState copies pen, brush,
 * transform and clip into members, and the draw methods read those, so state has to arrive before
 * the drawing that uses it. Figures are mostly gathered into a path and go through draw, which
 * chooses between filling and stroking; images and glyphs go to the page directly. The page is
 * asked for anew at each call, and without one the drawing is dropped.
 */
#include "platform/pdf/PaintEngine.h"

#include "platform/pdf/Document.h"
#include "platform/pdf/PageContent.h"
#include "platform/pdf/ShapedLine.h"

#include <QGlyphRun>
#include <QImage>
#include <QLineF>
#include <QPixmap>

namespace pdf {
namespace {

constexpr QPaintEngine::PaintEngineFeatures kFeatures = QPaintEngine::AllFeatures
    & ~(QPaintEngine::PorterDuff | QPaintEngine::PerspectiveTransform | QPaintEngine::LinearGradientFill
        | QPaintEngine::RadialGradientFill | QPaintEngine::ConicalGradientFill
        | QPaintEngine::ObjectBoundingModeGradients | QPaintEngine::RasterOpModes | QPaintEngine::BlendModes);

}  // namespace

qreal horizontalScale(const QFont& font)
{
    // A stretch of 75 gives 0.75; 0 means the font asks for no particular stretch and counts as
    // the face's own width.
    const int stretch = font.stretch();
    return stretch > 0 ? stretch / 100.0 : 1.0;
}

PaintEngine::PaintEngine(Document& document) : QPaintEngine(kFeatures), m_document(document)
{ }

// Starts from default state, so nothing set by an earlier painter on the same engine carries over.
// With no page open the result is false, which tells the painter that it cannot begin.
bool PaintEngine::begin(QPaintDevice*)
{
    m_transform = QTransform();
    m_pen = QPen();
    m_brush = QBrush();
    m_brushOrigin = QPointF();
    m_clipEnabled = false;
    m_clips.clear();
    setActive(true);
    return m_document.page() != nullptr;
}

bool PaintEngine::end()
{
    setActive(false);
    return true;
}

void PaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags flags = state.state();
    // Taken before the clip below, which is mapped through the new transform.
    if (flags & DirtyTransform)
        m_transform = state.transform();
    if (flags & DirtyPen)
        m_pen = state.pen();
    if (flags & DirtyBrush) {
        m_brush = state.brush();
        // A clear colour fills nothing.
        if (m_brush.style() == Qt::SolidPattern && m_brush.color().alpha() == 0)
            m_brush = QBrush();
    }
    if (flags & DirtyBrushOrigin)
        m_brushOrigin = state.brushOrigin();

    // The earlier clip is kept for comparison, so the page is told only of a real change.
    const bool wasClipping = m_clipEnabled;
    const QList<QPainterPath> clips = m_clips;
    if (flags & (DirtyClipPath | DirtyClipRegion)) {
        QPainterPath path;
        if (flags & DirtyClipPath) {
            path = state.clipPath();
        } else {
            for (const QRect& rect : state.clipRegion())
                path.addRect(rect);
        }
        m_clipEnabled = state.clipOperation() != Qt::NoClip;
        // An intersecting clip adds its path to those already held, while replacing or removing a
        // clip starts from an empty list.
        if (state.clipOperation() != Qt::IntersectClip)
            m_clips.clear();
        if (m_clipEnabled)
            m_clips.append(m_transform.map(path));
    } else if (flags & DirtyClipEnabled) {
        // Switching the clip off leaves the paths in place, and switching it on again brings the
        // same ones back.
        m_clipEnabled = state.isClipEnabled();
    }
    if (m_clipEnabled != wasClipping || (m_clipEnabled && clips != m_clips)) {
        if (PageContent* page = m_document.page())
            page->setClip(m_clipEnabled ? m_clips : QList<QPainterPath>());
    }
}

void PaintEngine::draw(const QPainterPath& path, bool fill)
{
    PageContent* page = m_document.page();
    if (!page)
        return;
    QBrush brush = m_brush;
    // The brush's own transform applies first, then the shift: with a scale of 2 and an origin of
    // (10, 0), pattern x 3 lands at 16. The shift goes on a copy, so it does not add up from call
    // to call.
    if (brush.style() != Qt::NoBrush && brush.style() != Qt::SolidPattern)
        brush.setTransform(brush.transform() * QTransform::fromTranslate(m_brushOrigin.x(), m_brushOrigin.y()));
    const bool filled = fill && brush.style() != Qt::NoBrush;
    if (m_pen.style() == Qt::NoPen) {
        if (filled)
            page->fillPath(path, m_transform, brush);
        return;
    }
    page->strokePath(path, m_transform, m_pen, filled ? &brush : nullptr);
}

void PaintEngine::drawPath(const QPainterPath& path)
{
    draw(path, true);
}

void PaintEngine::drawRects(const QRectF* rects, int count)
{
    PageContent* page = m_document.page();
    if (!page || !rects)
        return;
    if (m_pen.style() == Qt::NoPen) {
        page->fillRects(rects, count, m_transform, m_brush);
        return;
    }
    QPainterPath path;
    for (int i = 0; i < count; ++i)
        path.addRect(rects[i]);
    draw(path, true);
}

void PaintEngine::drawLines(const QLineF* lines, int count)
{
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        path.moveTo(lines[i].p1());
        path.lineTo(lines[i].p2());
    }
    draw(path, false);
}

void PaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    if (!points || count == 0)
        return;
    QPainterPath path;
    // The fill rule decides whether areas the outline crosses twice are filled.
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    // A polyline stays open and unfilled; the other modes get the edge back to the first point.
    if (mode != PolylineMode)
        path.closeSubpath();
    draw(path, mode != PolylineMode);
}

void PaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    drawImage(target, pixmap.toImage(), source);
}

void PaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags)
{
    PageContent* page = m_document.page();
    if (!page || image.isNull() || source.isEmpty())
        return;
    // Rounded to whole pixels; the image is copied only when the source is not all of it.
    const QRect part = source.toRect();
    page->drawImage(target, part == image.rect() ? image : image.copy(part), m_transform);
}

void PaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem)
{
    // Shaped again as the painter shaped it, to reach its glyphs.
    const ShapedLine line = shapeLine(textItem.font(), textItem.text());
    if (!line.valid)
        return;
    // The painter gives the baseline, but the glyph positions count from the top of the line. With
    // a baseline at y 100 and an ascent of 12, the origin is 88.
    const QPointF origin = p - QPointF(0, line.ascent);
    for (const QGlyphRun& run : line.runs)
        drawGlyphRun(origin, run, horizontalScale(textItem.font()));
}

void PaintEngine::drawGlyphRun(QPointF origin, const QGlyphRun& run, qreal stretch)
{
    PageContent* page = m_document.page();
    // Text takes the pen's colour, so without a pen nothing is drawn.
    if (!page || m_pen.style() == Qt::NoPen)
        return;
    page->drawGlyphs(m_transform, origin, run, m_pen.color(), stretch);
}

}  // namespace pdf
