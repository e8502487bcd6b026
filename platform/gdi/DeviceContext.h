#pragma once

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceCaps.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QGlyphRun;
class QImage;
class QPainter;
class QPainterPath;

namespace gdi {

class Path;
class ShapedTexts;

enum class BkMode { Transparent, Opaque };
enum class ArcShape { Arc, Pie, Chord };
enum class ImageOp { Copy, And };

struct TextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

// A device context: a surface in device pixels with the objects selected into it. Coordinates
// grow right and down from the device origin. Boxes are given as left, top, right, bottom with
// the right and bottom edges outside the figure; lines leave out their end point. Every drawing
// call returns false when the context has nothing to draw on (a printer outside a page).
class DeviceContext {
public:
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    const DeviceCaps& caps() const { return m_caps; }

    // Selecting an object returns the one it replaces, to be selected back.
    Pen select(const Pen& pen);
    Brush select(const Brush& brush);
    Font select(const Font& font);
    const Pen& pen() const { return m_pen; }
    const Brush& brush() const { return m_brush; }
    const Font& font() const { return m_font; }

    QColor setTextColor(const QColor& color);
    QColor setBkColor(const QColor& color);
    BkMode setBkMode(BkMode mode);
    const QColor& textColor() const { return m_textColor; }
    const QColor& bkColor() const { return m_bkColor; }
    BkMode bkMode() const { return m_bkMode; }

    // Clipping to the intersection of the boxes given since the last removeClip.
    void intersectClipRect(int left, int top, int right, int bottom);
    void removeClip();

    void moveTo(QPoint p) { m_position = p; }
    QPoint currentPosition() const { return m_position; }
    bool lineTo(QPoint p);
    bool polyline(const QList<QPoint>& points);

    // Shapes are outlined with the pen and filled with the brush.
    bool rectangle(int left, int top, int right, int bottom);
    bool ellipse(int left, int top, int right, int bottom);
    // Counter-clockwise from where the ray from the centre to `start` meets the ellipse to
    // where the ray to `end` does; equal rays make the whole ellipse.
    bool arc(int left, int top, int right, int bottom, QPoint start, QPoint end, ArcShape shape);
    bool polygon(const QList<QPoint>& points);
    bool strokePath(const Path& path);
    bool fillPath(const Path& path);
    bool strokeAndFillPath(const Path& path);
    bool fillRect(int left, int top, int right, int bottom, const Brush& brush);
    // The image stretched into the box, copied, or ANDed bit by bit with what the surface holds.
    // A surface without raster operations (a PDF, a metafile) takes the AND as the image with its
    // white left out, which is the same for the black-and-white images it is used for.
    bool drawImage(int left, int top, int right, int bottom, const QImage& image, ImageOp op = ImageOp::Copy);

    // Text in the selected font and the text colour, (x, y) the top left of its first cell, the
    // baseline turned by the font's escapement; an opaque background fills the cells first.
    bool textOut(int x, int y, const QString& text);
    // Glyphs by their ids, for forms Qt cannot ask a font for: placed, turned and coloured as
    // textOut places a text in the selected font, (x, y) the top left of the first cell and the
    // run's positions taken from that cell's baseline; the cells are as wide as the run's advances.
    bool glyphRunOut(int x, int y, const QGlyphRun& run);
    // A glyph the font's character map does not lead to (a vertical form) standing for `characters`:
    // drawn as glyphRunOut, and on a device whose text is read back the characters go under it as
    // invisible text, so that searching and copying find them.
    bool formGlyphOut(int x, int y, const QGlyphRun& run, const QString& characters);
    // The outlines of those glyphs, placed the same way, stroked with the pen and filled with the brush.
    bool strokeAndFillGlyphRun(int x, int y, const QGlyphRun& run);
    // The unturned size of a text's cells in the selected font.
    QSize textExtent(const QString& text) const;
    TextMetrics textMetrics() const;
    // True for a device whose output keeps the characters of its texts as text records (a
    // metafile), so that a text drawn as glyph runs would reach it as shapes only: such a device
    // is given text. A PDF keeps glyph runs as text, read back through its fonts' character maps.
    virtual bool keepsText() const { return false; }
    // True for a document whose text is read back from its glyphs (a PDF).
    virtual bool readsTextOfGlyphs() const { return false; }
    // True for a device that embeds the outlines of its faces and rasterises none itself (a PDF):
    // a size of a face it draws with may be made from another size of the face.
    virtual bool embedsFaces() const { return false; }

protected:
    explicit DeviceContext(const DeviceCaps& caps);
    void setCaps(const DeviceCaps& caps) { m_caps = caps; }
    // The painter of the surface, or null when there is none at the moment.
    virtual QPainter* surface() = 0;
    // Draws a glyph run as `painter` would at `origin`, on a surface that takes glyphs itself (a
    // painter hands a paint engine of ours none); false leaves the run to the painter.
    virtual bool surfaceDrawsGlyphs(QPainter& painter, QPointF origin, const QGlyphRun& run);

private:
    QPainter* prepared();
    bool drawShape(const QPainterPath& path, bool fill, bool stroke);
    void strokeWithPen(QPainter& painter, const QPainterPath& path);

    DeviceCaps m_caps;
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    QColor m_textColor = Qt::black;
    QColor m_bkColor = Qt::white;
    BkMode m_bkMode = BkMode::Opaque;
    std::optional<QRect> m_clip;
    QPoint m_position;
    std::unique_ptr<ShapedTexts> m_shapedTexts;  // the characters of vertical forms, made on first use
};

}  // namespace gdi
