/*
 * Records what a QPainter draws as an enhanced metafile, using libEMF. EmfSurface is the paint
 * device and answers Qt's questions about size and resolution, while EmfPaintEngine turns paths,
 * images and text into GDI calls on a metafile context. A successful open must come before
 * painting, and finish writes the records and reports whether the file is complete. Coordinates
 * are mapped to surface pixels in the engine, and clipping is worked out there as well. GDI pens,
 * brushes and fonts are made when first needed and kept until a different one is asked for.
 */
#include "platform/gdi/EmfSurface.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QTextItem>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <numbers>
#include <optional>
#include <vector>

// libEMF's GDI declarations come last: their macros would reach into Qt's headers.
#include <libEMF/emf.h>
#undef min
#undef max

namespace gdi {
namespace {

// One place stays free for the terminating zero of the face name.
constexpr int kMaxFaceChars = LF_FACESIZE - 1;

COLORREF colorRef(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

LONG rounded(qreal value)
{
    return static_cast<LONG>(std::lround(value));
}

// How much the transform magnifies lengths (the engine draws with no shear).
qreal scaleOf(const QTransform& transform)
{
    // The determinant is the factor for areas, so its root is the factor for lengths: doubling
    // both axes gives 4 and thus 2, and a pure turn gives 1.
    return std::sqrt(std::abs(transform.determinant()));
}

// A tile as one colour: its pixels averaged, transparent ones counted as the white page.
QColor averageOf(const QImage& tile)
{
    // ARGB32 holds colours not multiplied by alpha, which the blend with white below needs.
    const QImage pixels = tile.convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull() || pixels.width() == 0 || pixels.height() == 0)
        return Qt::white;
    qint64 red = 0, green = 0, blue = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb p = pixels.pixel(x, y);
            const int a = qAlpha(p);
            red += (qRed(p) * a + 255 * (255 - a)) / 255;
            green += (qGreen(p) * a + 255 * (255 - a)) / 255;
            blue += (qBlue(p) * a + 255 * (255 - a)) / 255;
        }
    }
    const qint64 count = qint64(pixels.width()) * pixels.height();
    // An 8 × 8 tile with one opaque black row on a transparent ground has 56 white pixels of 64,
    // so each channel becomes 56 × 255 / 64 = 223.
    return QColor(int(red / count), int(green / count), int(blue / count));
}

// Qt's own brush patterns that GDI has as hatches.
std::optional<LONG> hatchOf(Qt::BrushStyle style)
{
    switch (style) {
    case Qt::HorPattern:
        return HS_HORIZONTAL;
    case Qt::VerPattern:
        return HS_VERTICAL;
    case Qt::CrossPattern:
        return HS_CROSS;
    case Qt::BDiagPattern:
        return HS_BDIAGONAL;
    case Qt::FDiagPattern:
        return HS_FDIAGONAL;
    case Qt::DiagCrossPattern:
        return HS_DIAGCROSS;
    default:
        return std::nullopt;
    }
}

DWORD capOf(Qt::PenCapStyle cap)
{
    switch (cap) {
    case Qt::FlatCap:
        return PS_ENDCAP_FLAT;
    case Qt::SquareCap:
        return PS_ENDCAP_SQUARE;
    default:
        return PS_ENDCAP_ROUND;
    }
}

DWORD joinOf(Qt::PenJoinStyle join)
{
    switch (join) {
    case Qt::MiterJoin:
    case Qt::SvgMiterJoin:
        return PS_JOIN_MITER;
    case Qt::BevelJoin:
        return PS_JOIN_BEVEL;
    default:
        return PS_JOIN_ROUND;
    }
}

// The pixels over the white page, at most as many as the target box has device pixels.
QImage flattened(const QImage& image, QSizeF target)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    // At least one pixel each way, so a tiny target still gets a colour.
    const QSize most(std::max(1, int(std::ceil(target.width()))), std::max(1, int(std::ceil(target.height()))));
    if (flat.width() > most.width() || flat.height() > most.height())
        flat = flat.scaled(flat.size().boundedTo(most), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return flat;
}

}  // namespace

// The engine behind EmfSurface. It owns the file, the metafile context and the GDI objects
// selected into it. Qt's state is only copied in updateState; the drawing calls turn it into GDI
// objects when they use it.
class EmfPaintEngine final : public QPaintEngine {
public:
    EmfPaintEngine(QSize pixels, QSize frameHmm)
        : QPaintEngine(PrimitiveTransform | PixmapTransform | PainterPaths | PatternBrush | PatternTransform
                       | PaintOutsidePaintEvent),
          m_pixels(pixels),
          m_frameHmm(frameHmm)
    { }
    ~EmfPaintEngine() override { finish(); }

    // Creates the file and the metafile context; on failure no file stays open and finish returns
    // false.
    bool open(const QString& path)
    {
        m_file = std::fopen(QFile::encodeName(path).constData(), "wb");
        if (!m_file)
            return false;
        // The frame is given in hundredths of a millimetre.
        const RECT frame{0, 0, m_frameHmm.width(), m_frameHmm.height()};
        m_dc = CreateEnhMetaFileWithFILEW(0, m_file, &frame, nullptr);
        if (!m_dc) {
            std::fclose(m_file);
            m_file = nullptr;
            return false;
        }
        // libEMF measures every metafile on a device of its own; the window extent makes one
        // logical unit one pixel of ours, whatever that device is.
        const qint64 deviceWide = GetDeviceCaps(m_dc, HORZRES);
        const qint64 deviceHigh = GetDeviceCaps(m_dc, VERTRES);
        const qint64 deviceMmWide = std::max(GetDeviceCaps(m_dc, HORZSIZE), 1);
        const qint64 deviceMmHigh = std::max(GetDeviceCaps(m_dc, VERTSIZE), 1);
        // GDI heeds the two extents only in this mode, so it is set before them.
        SetMapMode(m_dc, MM_ANISOTROPIC);
        SetWindowExtEx(m_dc, m_pixels.width(), m_pixels.height(), nullptr);
        // The viewport is the frame's size in pixels of the libEMF device. A frame of 21000 on a
        // device with 1280 pixels over 320 mm gives 21000 × 1280 / 32000 = 840.
        SetViewportExtEx(m_dc, INT(m_frameHmm.width() * deviceWide / (deviceMmWide * 100)),
                         INT(m_frameHmm.height() * deviceHigh / (deviceMmHigh * 100)), nullptr);
        // Text backgrounds and the gaps of dashed lines are drawn by the context itself.
        SetBkMode(m_dc, TRANSPARENT);
        SetTextAlign(m_dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
        return true;
    }

    // Ends the metafile and closes the file. Later calls, including the one from the destructor,
    // find no context and just repeat the stored result.
    bool finish()
    {
        if (!m_dc)
            return m_written;
        // Stock objects take the place of ours first, because a GDI object must not be deleted
        // while it is selected.
        SelectObject(m_dc, GetStockObject(NULL_PEN));
        SelectObject(m_dc, GetStockObject(NULL_BRUSH));
        for (HGDIOBJ object : {m_penObject, m_brushObject, m_fontObject}) {
            if (object)
                DeleteObject(object);
        }
        m_penObject = m_brushObject = m_fontObject = 0;
        // libEMF writes the records now and throws when the stream takes no more.
        HENHMETAFILE metafile = 0;
        try {
            metafile = CloseEnhMetaFileWithFILE(m_dc);
        } catch (const std::exception&) {
            metafile = 0;
        }
        m_dc = 0;
        if (metafile)
            DeleteEnhMetaFile(metafile);
        const bool flushed = std::fflush(m_file) == 0 && !std::ferror(m_file);
        // fclose comes first in the condition so that it runs even after an earlier failure.
        // Success needs the close, the flush and a valid metafile handle together.
        m_written = std::fclose(m_file) == 0 && flushed && metafile;
        m_file = nullptr;
        return m_written;
    }

    // Painting cannot begin before open has succeeded or after finish.
    bool begin(QPaintDevice*) override { return m_dc != 0; }
    // Ending a painter leaves the metafile open, so another painter can add to it until finish is
    // called.
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts marked dirty are valid changes; the others keep their earlier values. The
        // clip is not copied here, as deviceClip asks the painter for it.
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
    }

    void drawPath(const QPainterPath& path) override
    {
        drawDevicePath(m_transform.map(path), m_brush.style() != Qt::NoBrush, m_pen.style() != Qt::NoPen);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 2)
            return;
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        // A polyline stays open and, below, is never filled, whatever the brush.
        if (mode != PolylineMode)
            path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawDevicePath(m_transform.map(path), mode != PolylineMode && m_brush.style() != Qt::NoBrush,
                       m_pen.style() != Qt::NoPen);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override
    {
        drawImage(r, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override
    {
        if (!m_dc || image.isNull())
            return;
        // The target is the upright box around the mapped rectangle.
        QRectF target = m_transform.mapRect(r);
        QRectF from = source;
        if (const std::optional<QPainterPath> clip = deviceClip()) {
            // Only the part inside the clip box is drawn, from the part of the source it shows.
            const QRectF kept = target & clip->boundingRect();
            if (kept.isEmpty() || target.isEmpty())
                return;
            // Source pixels per target pixel. If 50 source pixels cover 100 target pixels and the
            // clip keeps 20 to 60, the scale is 0.5 and the source part runs from 10 to 30.
            const qreal sx = source.width() / target.width();
            const qreal sy = source.height() / target.height();
            from = QRectF(source.x() + (kept.x() - target.x()) * sx, source.y() + (kept.y() - target.y()) * sy,
                          kept.width() * sx, kept.height() * sy);
            target = kept;
        }
        // Widened to whole source pixels, since copy takes an integer rectangle.
        const QImage part = image.copy(from.toAlignedRect());
        if (part.isNull())
            return;
        // libEMF records no bitmap (its StretchDIBits writes nothing): the pixels go as runs of
        // filled boxes, one run per stretch of a colour in a row.
        const QImage pixels = flattened(part, target.size());
        const qreal cellWide = target.width() / pixels.width();
        const qreal cellHigh = target.height() / pixels.height();
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width();) {
                // The run grows while the colour stays the same: red, red, blue gives one box two
                // cells wide and one a single cell wide.
                int end = x + 1;
                while (end < pixels.width() && row[end] == row[x])
                    ++end;
                const QPointF topLeft(target.x() + x * cellWide, target.y() + y * cellHigh);
                const QPointF bottomRight(target.x() + end * cellWide, target.y() + (y + 1) * cellHigh);
                QPainterPath run;
                // Edges are rounded, not widths. Neighbouring runs compute their common edge from
                // the same value, so they meet without gap or overlap.
                run.addRect(QRectF(QPointF(std::round(topLeft.x()), std::round(topLeft.y())),
                                   QPointF(std::round(bottomRight.x()), std::round(bottomRight.y()))));
                // fillWith does no clipping; the target was already cut to the clip's box above.
                fillWith(run, QBrush(QColor::fromRgb(row[x])));
                x = end;
            }
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text();
        // Glyphs given by id have no characters to record: they go as their outlines.
        if (!m_dc || text.isEmpty()) {
            QPaintEngine::drawTextItem(p, item);
            return;
        }
        const QFont& font = item.font();
        const qreal scale = scaleOf(m_transform);
        selectFont(font, scale);
        // Qt draws text in the colour of the pen.
        SetTextColor(m_dc, colorRef(m_pen.color()));
        const QPointF at = m_transform.map(p);
        const std::vector<INT> advances = advancesOf(text, font, scale);
        const std::optional<QPainterPath> clip = deviceClip();
        RECT box{};
        if (clip) {
            const QRect bounds = clip->boundingRect().toAlignedRect();
            // QRect's right and bottom are the last pixels inside, while a RECT ends one past
            // them.
            box = RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
        }
        // The point is the left end of the baseline, matching the alignment set in open. Only the
        // bounding box of the clip is passed, so a clip of another shape cuts text to its box.
        ExtTextOutW(m_dc, rounded(at.x()), rounded(at.y()), clip ? ETO_CLIPPED : 0, clip ? &box : nullptr,
                    reinterpret_cast<LPCWSTR>(text.utf16()), UINT(text.size()), advances.data());
    }

private:
    std::optional<QPainterPath> deviceClip() const
    {
        const QPainter* p = painter();
        if (!p || !p->hasClipping())
            return std::nullopt;
        // The painter gives its clip in logical coordinates, and the engine works in surface
        // pixels.
        return m_transform.map(p->clipPath());
    }

    // The cells of the text as Qt lays it out, each advance rounded so the sum stays exact.
    static std::vector<INT> advancesOf(const QString& text, const QFont& font, qreal scale)
    {
        const QFontMetricsF metrics(font);
        std::vector<INT> advances(std::size_t(text.size()), 0);
        qreal position = 0;
        LONG placed = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A surrogate pair is measured as one character. Its first unit gets the whole
            // advance, and the second keeps the 0 it was filled with.
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            position += metrics.horizontalAdvance(text.mid(i, pair ? 2 : 1)) * scale;
            advances[std::size_t(i)] = INT(rounded(position) - placed);
            placed = rounded(position);
            if (pair)
                ++i;
        }
        return advances;
    }

    // Takes a path already in surface pixels. Callers decide about fill and stroke from the brush
    // and pen styles.
    void drawDevicePath(const QPainterPath& path, bool fill, bool stroke)
    {
        if (!m_dc || path.isEmpty() || (!fill && !stroke))
            return;
        if (const std::optional<QPainterPath> clip = deviceClip()) {
            // Metafiles of libEMF hold no clipping: the figure is cut to the clip here.
            if (fill)
                fillWith(path.intersected(*clip), m_brush);
            if (stroke)
                fillWith(strokeOutline(path).intersected(*clip), QBrush(m_pen.color()));
            return;
        }
        tracePath(path);
        if (fill)
            selectBrush(m_brush);
        if (stroke)
            selectPen(m_pen);
        // Filling or stroking uses up the path of the context, so doing both takes the combined
        // call; two separate calls would leave nothing for the second.
        if (fill && stroke)
            StrokeAndFillPath(m_dc);
        else if (fill)
            FillPath(m_dc);
        else
            StrokePath(m_dc);
    }

    // Leaves its brush selected. That is harmless for later fills, as they ask selectBrush for
    // theirs.
    void fillWith(const QPainterPath& path, const QBrush& brush)
    {
        if (path.isEmpty())
            return;
        tracePath(path);
        selectBrush(brush);
        FillPath(m_dc);
    }

    QPainterPath strokeOutline(const QPainterPath& path) const
    {
        QPen pen = m_pen;
        // The path is mapped already but the pen is not, so its width is scaled here. Pens thinner
        // than a pixel, including width 0, are drawn one pixel wide.
        pen.setWidthF(std::max(m_pen.widthF() * scaleOf(m_transform), 1.0));
        QPainterPathStroker stroker(pen);
        QPainterPath outline = stroker.createStroke(path);
        // The outline of a stroke can overlap itself, and odd-even filling would punch holes
        // there.
        outline.setFillRule(Qt::WindingFill);
        return outline;
    }

    // Replays the path into the context's path bracket, ready for a fill or stroke call. The fill
    // rule travels separately, as the context's polygon fill mode.
    void tracePath(const QPainterPath& path)
    {
        SetPolyFillMode(m_dc, path.fillRule() == Qt::WindingFill ? WINDING : ALTERNATE);
        BeginPath(m_dc);
        std::optional<QPointF> start;
        QPointF last;
        // Qt marks a closed subpath only by a return to its start. Closing the figure gives that
        // corner a join instead of two line ends. The comparison uses the unrounded points.
        const auto closeReturned = [&] {
            if (start && last == *start)
                CloseFigure(m_dc);
        };
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo()) {
                // The previous figure has to be closed before the move starts a new one.
                closeReturned();
                MoveToEx(m_dc, rounded(e.x), rounded(e.y), nullptr);
                start = last = QPointF(e);
            } else if (e.isLineTo()) {
                LineTo(m_dc, rounded(e.x), rounded(e.y));
                last = QPointF(e);
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                POINT curve[3];
                for (int k = 0; k < 3; ++k) {
                    const QPainterPath::Element c = path.elementAt(i + k);
                    curve[k] = POINT{rounded(c.x), rounded(c.y)};
                }
                PolyBezierTo(m_dc, curve, 3);
                last = QPointF(path.elementAt(i + 2));
                i += 2;
            }
        }
        closeReturned();
        EndPath(m_dc);
    }

    // Selects the new object before deleting the old one, which is then no longer in use.
    // `current` takes over ownership of `made`.
    void replace(HGDIOBJ& current, HGDIOBJ made)
    {
        SelectObject(m_dc, made);
        if (current)
            DeleteObject(current);
        current = made;
    }

    void selectPen(const QPen& pen)
    {
        // The scale belongs to the comparison because the same pen gets another width under
        // another transform.
        if (m_penSelected && *m_penSelected == pen && m_penScale == scaleOf(m_transform))
            return;
        m_penSelected = pen;
        m_penScale = scaleOf(m_transform);
        LOGBRUSH brush{BS_SOLID, colorRef(pen.color()), 0};
        const qreal width = pen.widthF() * m_penScale;
        HGDIOBJ made = 0;
        // Widths that round to one pixel or less use the simple pen, which has no caps or joins:
        // 1.4 stays here, while 1.6 becomes a geometric pen of 2.
        if (pen.style() == Qt::SolidLine && width <= 1.5) {
            made = CreatePen(PS_SOLID, 1, colorRef(pen.color()));
        } else if (pen.style() == Qt::SolidLine) {
            made = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | capOf(pen.capStyle()) | joinOf(pen.joinStyle()),
                                DWORD(rounded(width)), &brush, 0, nullptr);
        } else {
            // Dashes in pen widths, as Qt gives them, become the user style in pixels.
            std::vector<DWORD> dashes;
            for (const qreal dash : pen.dashPattern())
                dashes.push_back(DWORD(std::max<LONG>(rounded(dash * std::max(width, 1.0)), 1)));
            made = ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &brush, DWORD(dashes.size()), dashes.data());
        }
        replace(m_penObject, made);
    }

    void selectBrush(const QBrush& brush)
    {
        if (m_brushSelected && *m_brushSelected == brush)
            return;
        m_brushSelected = brush;
        LOGBRUSH logBrush{BS_SOLID, colorRef(brush.color()), 0};
        if (brush.style() == Qt::TexturePattern)
            logBrush.lbColor = colorRef(averageOf(brush.textureImage()));
        else if (const std::optional<LONG> hatch = hatchOf(brush.style())) {
            logBrush.lbStyle = BS_HATCHED;
            logBrush.lbHatch = ULONG_PTR(*hatch);
        } else if (brush.style() == Qt::NoBrush)
            logBrush.lbStyle = BS_NULL;
        replace(m_brushObject, CreateBrushIndirect(&logBrush));
    }

    void selectFont(const QFont& font, qreal scale)
    {
        // Zeroed in full, because the comparison below looks at all bytes, including the unused
        // end of the face name.
        LOGFONTW log{};
        const qreal em = (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72) * scale;
        // A negative height asks GDI for the em size; a positive one would mean the height of the
        // cell.
        log.lfHeight = -rounded(em);
        if (font.stretch() > 0 && font.stretch() != 100)
            log.lfWidth = rounded(em * font.stretch() / 200);
        // Qt turns clockwise, GDI's escapement counter-clockwise.
        const qreal degrees = std::atan2(m_transform.m12(), m_transform.m11()) * 180 / std::numbers::pi;
        // A text turned by -90 degrees in Qt gives 900 here, in tenths of a degree.
        log.lfEscapement = log.lfOrientation = -rounded(degrees * 10);
        log.lfWeight = font.weight();
        log.lfItalic = font.italic();
        log.lfUnderline = font.underline();
        log.lfStrikeOut = font.strikeOut();
        log.lfCharSet = SHIFTJIS_CHARSET;
        const QString face = font.family().left(kMaxFaceChars);
        std::copy_n(face.utf16(), face.size(), reinterpret_cast<char16_t*>(log.lfFaceName));
        if (m_fontSelected && std::memcmp(&*m_fontSelected, &log, sizeof log) == 0)
            return;
        m_fontSelected = log;
        replace(m_fontObject, CreateFontIndirectW(&log));
    }

    QSize m_pixels;
    // In hundredths of a millimetre.
    QSize m_frameHmm;
    FILE* m_file = nullptr;
    HDC m_dc = 0;
    // The result of finish, kept for repeated calls.
    bool m_written = false;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    // What the current GDI objects were made from; a drawing call that needs the same again keeps
    // the object.
    std::optional<QPen> m_penSelected;
    qreal m_penScale = 1;
    std::optional<QBrush> m_brushSelected;
    std::optional<LOGFONTW> m_fontSelected;
    // Owned by the engine: replace deletes the previous one and finish the last.
    HGDIOBJ m_penObject = 0;
    HGDIOBJ m_brushObject = 0;
    HGDIOBJ m_fontObject = 0;
};

EmfSurface::EmfSurface(QSize pixels, int dpiX, int dpiY, QSize frameHmm)
    : m_pixels(pixels), m_dpiX(dpiX), m_dpiY(dpiY), m_frameHmm(frameHmm),
      m_engine(std::make_unique<EmfPaintEngine>(pixels, frameHmm))
{ }

// Destroying the engine runs its finish, so a metafile still open is written and closed, though
// its result is lost.
EmfSurface::~EmfSurface() = default;

bool EmfSurface::open(const QString& path)
{
    return m_engine->open(path);
}

bool EmfSurface::finish()
{
    return m_engine->finish();
}

QPaintEngine* EmfSurface::paintEngine() const
{
    return m_engine.get();
}

// Qt takes sizes and resolution from here, for instance when it turns point sizes of fonts into
// pixels.
int EmfSurface::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_pixels.width();
    case PdmHeight:
        return m_pixels.height();
    case PdmWidthMM:
        // From hundredths to whole millimetres, rounded down.
        return m_frameHmm.width() / 100;
    case PdmHeightMM:
        return m_frameHmm.height() / 100;
    case PdmNumColors:
        return 0xFFFFFF;
    case PdmDepth:
        return 24;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return m_dpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return m_dpiY;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}

}  // namespace gdi
