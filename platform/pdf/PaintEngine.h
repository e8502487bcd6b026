#pragma once

#include <QBrush>
#include <QList>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

class QFont;
class QGlyphRun;

namespace pdf {

// The horizontal scale of a font's face, which a stretched font draws its glyphs at.
qreal horizontalScale(const QFont& font);

class Document;

// A painter's calls drawn into the current page of a document: figures, images and texts, each
// written with the painter's state at the time of the call.
class PaintEngine : public QPaintEngine {
public:
    explicit PaintEngine(Document& document);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    // Qt's own overloads of whole pixels convert to these.
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;
    void drawRects(const QRectF* rects, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    Type type() const override { return QPaintEngine::User; }

    // A glyph run at `origin` in the painter's space and the pen's colour, for callers that hold
    // the glyphs themselves (a painter hands an engine of ours no glyphs); the painter's state
    // must have been synchronised first. `stretch` is the face's horizontal scale.
    void drawGlyphRun(QPointF origin, const QGlyphRun& run, qreal stretch);

private:
    void draw(const QPainterPath& path, bool fill);

    Document& m_document;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QPointF m_brushOrigin;
    qreal m_opacity = 1;
    bool m_clipEnabled = false;
    QList<QPainterPath> m_clips;
};

}  // namespace pdf
