#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QTransform>

#include <optional>

class QBrush;
class QGlyphRun;
class QImage;
class QPen;
class QRectF;

namespace pdf {

class Document;

// The content stream of a page, in device pixels. It keeps the state it has set (colours, line,
// font, transparency, clip) and writes an operator only where a drawing needs a state that differs,
// so a page of many texts states each change once. Coordinates and text positions are written as
// the PDFs the program wrote before stated them, which renders to the same pixels.
class PageContent {
public:
    PageContent(Document& document, const QTransform& pageMatrix);

    // The clip as paths in device pixels, all of which a drawing must lie in; none for no clip.
    void setClip(const QList<QPainterPath>& paths);
    bool clippedAway() const { return m_clippedAway; }

    void fillPath(const QPainterPath& path, const QTransform& matrix, const QBrush& brush);
    void fillRects(const QRectF* rects, int count, const QTransform& matrix, const QBrush& brush);
    // A pen whose colour is opaque and solid strokes natively (and fills first when a brush is
    // given); any other pen's outline is filled.
    void strokePath(const QPainterPath& path, const QTransform& matrix, const QPen& pen, const QBrush* fill);
    void drawImage(const QRectF& target, const QImage& image, const QTransform& matrix);
    // Glyphs as a painter at `matrix` draws `run` at `origin` in `color`; `stretch` is the face's
    // horizontal scale (1 for its own width).
    void drawGlyphs(const QTransform& matrix, QPointF origin, const QGlyphRun& run, const QColor& color, qreal stretch);

    // The page's operators, the clip closed.
    QByteArray finish();

private:
    struct Line {
        qreal width = -1;
        int cap = 0;
        int join = 0;
        qreal miter = 0;
        QList<qreal> dashes;
        qreal offset = 0;
        bool operator==(const Line&) const = default;
    };
    struct State {
        std::optional<QRgb> fill;
        std::optional<QRgb> stroke;
        std::optional<QByteArray> fillPattern;
        std::optional<Line> line;
        std::optional<std::pair<int, int>> alpha;
        QByteArray font;
        qreal fontSize = -1;
    };

    bool setFill(const QBrush& brush);
    void setFillColor(const QColor& color);
    void setStrokeColor(const QColor& color);
    void setAlpha(int fill, int stroke);
    void setLine(const QPen& pen);
    void appendPath(const QPainterPath& path, const QTransform& matrix);
    void appendMatrix(const QTransform& matrix);
    void appendColor(const QColor& color);

    Document& m_document;
    QByteArray m_ops;
    State m_state;
    State m_outsideClip;
    bool m_clipped = false;
    bool m_clippedAway = false;
};

}  // namespace pdf
