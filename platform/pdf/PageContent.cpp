/*
 * Turns painting calls into the operators of one PDF page's content, gathered in a single buffer.
 * Fonts, images, patterns and opacities are asked of the document, which returns the names the
 * operators use. The graphics state last written is remembered, so colours, pens, fonts and
 * opacities are written only when they change. That memory must match what a reader has in force
 * after every `q` and `Q`, and this governs the order of steps in the drawing methods. A clip is a
 * saved state that stays open until the next clip or the end of the page.
 */
#include "platform/pdf/PageContent.h"

#include "platform/pdf/Document.h"
#include "platform/pdf/FontFace.h"
#include "platform/pdf/Numbers.h"

#include <QBrush>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QRawFont>
#include <QRectF>
#include <QVarLengthArray>

#include <algorithm>

namespace pdf {
namespace {

// A glyph position as the font engine's 26.6 fixed point takes it, cut toward zero.
qreal fixedPoint(qreal value)
{
    // 1.99 becomes 127/64 = 1.984375, and -0.01 becomes 0.
    return static_cast<int>(value * 64) / qreal(64);
}

// The room of one glyph's step and show.
constexpr int kGlyphStepRoom = 2 * kNumberRoom + 16;

// One glyph's step and show, `dx dy Td<code>Tj`, as a line of its own, written at `p`, which has
// room for kGlyphStepRoom characters; returns the end.
char* writeGlyphStep(char* p, qreal dx, qreal dy, quint16 code)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    p = writeReal(writeReal(p, dx), dy);
    // The code is always four hex digits, high byte first, because the fonts' Identity-H encoding
    // reads two bytes per character: code 26 is `<001A>`.
    for (const char c : {'T', 'd', '<', kDigits[(code >> 12) & 15], kDigits[(code >> 8) & 15],
                         kDigits[(code >> 4) & 15], kDigits[code & 15], '>', 'T', 'j', '\n'})
        *p++ = c;
    return p;
}

// An 8 × 8 tile of a brush's pattern in its colour, for a brush that is neither solid nor an image.
QImage patternTile(const QBrush& brush)
{
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the gaps between the pattern's lines have to be
    // cleared.
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.fillRect(tile.rect(), brush);
    painter.end();
    return tile;
}

}  // namespace

// The page matrix is written outside any `q`, so it holds for the whole page and later coordinates
// are device pixels. The remembered opacity goes with the state set by /GSa, and setAlpha writes
// nothing until another pair is asked for.
PageContent::PageContent(Document& document, const QTransform& pageMatrix) : m_document(document)
{
    m_ops.reserve(1 << 18);  // a form's page holds about 160 kB
    m_ops += "/GSa gs\n";
    appendMatrix(pageMatrix);
    m_state.alpha = std::pair{255, 255};
}

// Writes a `cm`, which is put in front of the matrix in force and does not replace it. Callers
// wrap it in `q` and `Q` when it must not last.
void PageContent::appendMatrix(const QTransform& m)
{
    char line[6 * kNumberRoom + 4];
    char* p = line;
    for (const qreal v : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()})
        p = writeReal(p, v);
    for (const char c : {'c', 'm', '\n'})
        *p++ = c;
    m_ops.append(line, p - line);
}

void PageContent::appendColor(const QColor& color)
{
    appendReal(m_ops, color.redF());
    appendReal(m_ops, color.greenF());
    appendReal(m_ops, color.blueF());
}

// Replaces the clip by the intersection of `paths`, given in device pixels. An empty list means no
// clip. PDF can only narrow a clip, so the old one is undone by its `Q` before the new one starts
// from the unclipped state.
void PageContent::setClip(const QList<QPainterPath>& paths)
{
    if (m_clipped) {
        m_ops += "Q\n";
        // `Q` also brings back the colours, font and line from before the clip, so the memory goes
        // back with it.
        m_state = m_outsideClip;
        m_clipped = false;
    }
    // One empty path leaves nothing visible. No clip is written then, and the drawing methods
    // return early until the next call.
    m_clippedAway = std::any_of(paths.begin(), paths.end(), [](const QPainterPath& p) { return p.isEmpty(); });
    if (paths.isEmpty() || m_clippedAway)
        return;
    m_outsideClip = m_state;
    m_clipped = true;
    m_ops += "q\n";
    for (const QPainterPath& path : paths) {
        appendPath(path, QTransform());
        m_ops += path.fillRule() == Qt::WindingFill ? "W n\n" : "W* n\n";
    }
}

// Compares the colour without its alpha, which setAlpha handles. After a pattern the colour is
// written even if it is the same as before, since `rg` also leaves the pattern colour space.
void PageContent::setFillColor(const QColor& color)
{
    const QRgb rgb = color.rgb();
    if (m_state.fill == rgb && !m_state.fillPattern)
        return;
    appendColor(color);
    m_ops += "rg\n";
    m_state.fill = rgb;
    m_state.fillPattern.reset();
}

void PageContent::setStrokeColor(const QColor& color)
{
    const QRgb rgb = color.rgb();
    if (m_state.stroke == rgb)
        return;
    appendColor(color);
    m_ops += "RG\n";
    m_state.stroke = rgb;
}

void PageContent::setAlpha(int fill, int stroke)
{
    const std::pair alpha{fill, stroke};
    if (m_state.alpha == alpha)
        return;
    m_ops += '/' + m_document.alphaName(fill, stroke) + " gs\n";
    m_state.alpha = alpha;
}

// Makes `brush` the fill in force. False means there is nothing to fill with, and the caller must
// not write a fill operator.
bool PageContent::setFill(const QBrush& brush)
{
    switch (brush.style()) {
    case Qt::NoBrush:
        return false;
    case Qt::SolidPattern:
        setFillColor(brush.color());
        setAlpha(brush.color().alpha(), brush.color().alpha());
        return true;
    case Qt::LinearGradientPattern:
    case Qt::RadialGradientPattern:
    case Qt::ConicalGradientPattern:
        // Not drawn by the device contexts; their first colour stands in.
        setFillColor(brush.gradient()->stops().value(0).second);
        return true;
    default:
        break;
    }
    const QImage tile = brush.style() == Qt::TexturePattern ? brush.textureImage() : patternTile(brush);
    // The brush's transform matters only through where it puts the origin, at which the tiling is
    // aligned. The tile itself is not scaled or turned.
    const QByteArray name = m_document.patternName(tile, brush.transform().map(QPointF(0, 0)));
    if (m_state.fillPattern != name) {
        m_ops += "/Pattern cs /" + name + " scn\n";
        m_state.fillPattern = name;
        // Forgotten so that the next solid colour is written again.
        m_state.fill.reset();
    }
    return true;
}

void PageContent::setLine(const QPen& pen)
{
    Line line;
    line.width = pen.widthF();
    // Caps and joins take PDF's numbers: 0 flat, 1 round, 2 square, and 0 miter, 1 round, 2 bevel.
    line.cap = pen.capStyle() == Qt::SquareCap ? 2 : pen.capStyle() == Qt::RoundCap ? 1 : 0;
    line.join = pen.joinStyle() == Qt::RoundJoin ? 1 : pen.joinStyle() == Qt::BevelJoin ? 2 : 0;
    // PDF allows no miter limit below 1. Other joins keep 0 here and write no `M`.
    line.miter = line.join == 0 ? std::max<qreal>(1, pen.miterLimit()) : 0;
    // Qt counts dashes in pen widths, PDF in units of length: a pen 2 wide with dashes 4 and 2
    // gives `[8 4]`. A hairline counts them in units of 1, or they would all vanish. The small
    // minimum keeps zero lengths out, as PDF forbids a pattern of zeros only.
    const qreal unit = line.width < 0.001 ? 1 : line.width;
    for (const qreal dash : pen.dashPattern())
        line.dashes.append(std::max<qreal>(dash * unit, 0.0001));
    line.offset = pen.dashOffset() * unit;
    if (m_state.line == line)
        return;
    appendReal(m_ops, line.width);
    m_ops += "w ";
    appendInt(m_ops, line.cap);
    m_ops += "J ";
    if (line.join == 0) {
        appendReal(m_ops, line.miter);
        m_ops += "M ";
    }
    appendInt(m_ops, line.join);
    m_ops += "j [";
    for (const qreal dash : line.dashes)
        appendReal(m_ops, dash);
    m_ops += ']';
    appendReal(m_ops, line.offset);
    m_ops += "d\n";
    m_state.line = line;
}

// Writes only the construction operators, with the points mapped through `matrix`. The caller adds
// the operator that paints or clips.
void PageContent::appendPath(const QPainterPath& path, const QTransform& matrix)
{
    // Each figure closed where it ends at its start, as the outlines of boxes and polygons do.
    int start = -1;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (start >= 0 && path.elementAt(start).x == path.elementAt(i - 1).x
                && path.elementAt(start).y == path.elementAt(i - 1).y)
                m_ops += "h\n";
            appendReal(m_ops, matrix.map(QPointF(e)).x());
            appendReal(m_ops, matrix.map(QPointF(e)).y());
            m_ops += "m\n";
            start = i;
            break;
        case QPainterPath::LineToElement:
            appendReal(m_ops, matrix.map(QPointF(e)).x());
            appendReal(m_ops, matrix.map(QPointF(e)).y());
            m_ops += "l\n";
            break;
        case QPainterPath::CurveToElement:
            // A curve is its own element and the two data elements after it. They are consumed
            // together, so the index skips both.
            if (i + 2 >= count)
                return;
            for (int k = 0; k < 3; ++k) {
                const QPointF p = matrix.map(QPointF(path.elementAt(i + k)));
                appendReal(m_ops, p.x());
                appendReal(m_ops, p.y());
            }
            m_ops += "c\n";
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    // The last figure has no following move to close it. For an empty path `start` is still -1 and
    // no element is read.
    if (start >= 0 && path.elementAt(start).x == path.elementAt(count - 1).x
        && path.elementAt(start).y == path.elementAt(count - 1).y)
        m_ops += "h\n";
}

void PageContent::fillPath(const QPainterPath& path, const QTransform& matrix, const QBrush& brush)
{
    if (m_clippedAway || path.isEmpty() || !setFill(brush))
        return;
    appendPath(path, matrix);
    m_ops += path.fillRule() == Qt::WindingFill ? "f\n" : "f*\n";
}

// Draws all rectangles with a single `f`, so where they overlap a translucent colour is laid down
// once.
void PageContent::fillRects(const QRectF* rects, int count, const QTransform& matrix, const QBrush& brush)
{
    if (m_clippedAway || count <= 0 || !setFill(brush))
        return;
    const bool placed = !matrix.isIdentity();
    // The fill was set before this `q`. Set inside, it would be undone by the `Q` while the memory
    // still held it.
    if (placed) {
        m_ops += "q\n";
        appendMatrix(matrix);
    }
    for (int i = 0; i < count; ++i) {
        appendReal(m_ops, rects[i].x());
        appendReal(m_ops, rects[i].y());
        appendReal(m_ops, rects[i].width());
        appendReal(m_ops, rects[i].height());
        m_ops += "re\n";
    }
    m_ops += "f\n";
    if (placed)
        m_ops += "Q\n";
}

// Strokes `path` and, if `fill` is given, fills it first so that the line lies on top.
void PageContent::strokePath(const QPainterPath& path, const QTransform& matrix, const QPen& pen, const QBrush* fill)
{
    if (m_clippedAway || path.isEmpty() || pen.style() == Qt::NoPen)
        return;
    const QBrush ink = pen.brush();
    // Only an opaque, solid pen whose width follows the matrix can use PDF's own stroke.
    if (ink.style() != Qt::SolidPattern || !ink.isOpaque() || pen.isCosmetic()) {
        // Outlined as a figure and filled in the pen's colour.
        if (fill)
            fillPath(path, matrix, *fill);
        QPainterPathStroker stroker(pen);
        // A cosmetic pen keeps its width in device pixels, so the path is mapped first and then
        // outlined. Any other outline is made in the painter's space and mapped with the path.
        const QPainterPath outline = pen.isCosmetic() ? stroker.createStroke(matrix.map(path))
                                                      : matrix.map(stroker.createStroke(path));
        fillPath(outline.simplified(), QTransform(), ink);
        return;
    }
    // False for no fill and for a brush of style NoBrush, and the path is then only stroked.
    const bool filled = fill && setFill(*fill);
    setStrokeColor(ink.color());
    // The ink is opaque at this point, hence 255 for the stroke. Like the colour and the line,
    // this is set ahead of the `q` below, so that it outlasts the `Q`.
    setAlpha(filled ? fill->color().alpha() : 255, 255);
    setLine(pen);
    // A line is stroked in the painter's space, so a turned or scaled pen keeps its shape.
    const bool placed = !matrix.isIdentity();
    if (placed) {
        m_ops += "q\n";
        appendMatrix(matrix);
    }
    appendPath(path, QTransform());
    if (filled)
        m_ops += path.fillRule() == Qt::WindingFill ? "B\n" : "B*\n";
    else
        m_ops += "S\n";
    if (placed)
        m_ops += "Q\n";
}

void PageContent::drawImage(const QRectF& target, const QImage& image, const QTransform& matrix)
{
    if (m_clippedAway || image.isNull() || target.isEmpty())
        return;
    const QByteArray name = m_document.imageName(image);
    m_ops += "q\n";
    // The first matrix takes image pixels to `target` and on to the device: an image 100 wide in a
    // target of 200 is scaled by 2.
    appendMatrix(
        QTransform(target.width() / image.width(), 0, 0, target.height() / image.height(), target.x(), target.y())
        * matrix);
    // PDF draws an image into the unit square with its top row at y = 1. For 100 by 50 pixels this
    // writes `100 0 0 -50 0 50 cm`, which takes that edge to y = 0, the top in pixels running
    // downward.
    appendInt(m_ops, image.width());
    m_ops += "0 0 ";
    appendInt(m_ops, -image.height());
    m_ops += "0 ";
    appendInt(m_ops, image.height());
    m_ops += "cm /" + name + " Do\nQ\n";
}

// `stretch` widens the glyphs but not the distances between them. It is divided by below and must
// not be 0.
void PageContent::drawGlyphs(const QTransform& matrix, QPointF origin, const QGlyphRun& run, const QColor& color,
                             qreal stretch)
{
    const QRawFont face = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const qsizetype count = std::min(glyphs.size(), positions.size());
    if (m_clippedAway || !face.isValid() || count == 0)
        return;
    FontFace* font = nullptr;
    const QByteArray name = m_document.fontName(face, &font);
    const bool bold = font->synthesizesBold(face);
    const bool italic = font->synthesizesItalic(face);

    // Asking for the codes also enters new glyphs in the face, and so in its subset. They are
    // gathered once, as the bold pass uses them again.
    QVarLengthArray<quint16, 64> codes;
    for (qsizetype i = 0; i < count; ++i)
        codes.append(font->code(glyphs[i]));
    setFillColor(color);
    setAlpha(color.alpha(), color.alpha());
    const qreal size = face.pixelSize();
    // The font is chosen before the `q` below, so it stays in force after the `Q` as the memory
    // says.
    if (m_state.font != name || m_state.fontSize != size) {
        m_ops += '/' + name + ' ';
        appendReal(m_ops, size);
        m_ops += "Tf\n";
        m_state.font = name;
        m_state.fontSize = size;
    }
    const bool placed = !matrix.isIdentity();
    if (placed) {
        m_ops += "q\n";
        appendMatrix(matrix);
    }
    m_ops += "BT\n";
    // The -1 turns the glyphs upright, since the page's y runs downward. The matrix is kept for
    // the bold pass, where setting it again takes the text position back to the origin.
    QByteArray textMatrix;
    appendReal(textMatrix, stretch);
    textMatrix += italic ? "0 .3 -1 0 0 Tm\n" : "0 0 -1 0 0 Tm\n";
    m_ops += textMatrix;
    // Each glyph moved to from the one before: the positions the font engine's fixed point gives.
    // The run's lines are gathered and appended at once.
    QVarLengthArray<char, 64 * kGlyphStepRoom> lines;
    // Sized for the longest possible steps, as writeGlyphStep checks no bounds. Only the part
    // really written is appended.
    lines.resize(count * kGlyphStepRoom);
    // `Td` counts from the start of the previous step, not from the end of the glyph shown, so
    // glyph widths play no part. `lastX` is subtracted from the first step alone, and because
    // later steps are relative the whole run shifts with it.
    const auto place = [&](qreal lastX) {
        qreal lastY = 0;
        char* p = lines.data();
        for (qsizetype i = 0; i < count; ++i) {
            qreal x = fixedPoint(origin.x() + positions[i].x());
            const qreal y = fixedPoint(origin.y() + positions[i].y());
            // Undoes the slant's sideways shift of the starting point, so that only the glyph
            // shape leans. For x = 10 and y = 20 at stretch 1 the step goes to 16, and the matrix
            // takes off .3 × 20, back to 10.
            if (italic)
                x += .3 * y;
            x /= stretch;
            // The y difference is turned round because text space runs upward under the -1 of the
            // matrix.
            p = writeGlyphStep(p, x - lastX, lastY - y, codes[i]);
            lastX = x;
            lastY = y;
        }
        m_ops.append(lines.data(), p - lines.data());
    };
    place(0);
    if (bold) {
        // A face with no bold of its own is made bold by drawing its glyphs again half a line
        // thickness to the right; the copy reads back as nothing.
        m_ops += textMatrix;
        m_ops += "/Span << /ActualText () >> BDC\n";
        place(0.5 * face.lineThickness());
        m_ops += "EMC\n";
    }
    m_ops += "ET\n";
    if (placed)
        m_ops += "Q\n";
}

// Ends the page's content and hands the buffer over, so nothing may be drawn afterwards. An open
// clip is closed first, since each `q` needs its `Q` within the page.
QByteArray PageContent::finish()
{
    if (m_clipped) {
        m_ops += "Q\n";
        m_clipped = false;
    }
    return std::move(m_ops);
}

}  // namespace pdf
