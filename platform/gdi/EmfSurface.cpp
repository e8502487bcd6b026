#include "platform/gdi/EmfSurface.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"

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
#include <map>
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

// The engine's pens, brushes and fonts as GDI objects: each made once, when first used, and
// kept until the page ends, so that a page selects a handful of objects instead of making one
// per figure or glyph.
class EmfObjects {
public:
    // The object of the description, made by `make` the first time it is asked for.
    template <typename Make> HGDIOBJ object(const QByteArray& description, Make make)
    {
        HGDIOBJ& object = m_made[description];
        if (!object)
            object = make();
        return object;
    }
    void deleteAll()
    {
        for (const auto& [description, object] : m_made) {
            if (object)
                DeleteObject(object);
        }
        m_made.clear();
    }

private:
    std::map<QByteArray, HGDIOBJ> m_made;
};

template <typename... Values> QByteArray describe(char kind, const Values&... values)
{
    QByteArray bytes(1, kind);
    (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
    return bytes;
}

// The two colours of an 8 × 8 tile as the set bits of a hatch or pattern: the rarer colour is the
// lines'; the other is the gaps', transparent when the gaps are.
struct TileBits {
    PatternRows rows{};
    QColor lines;
    QColor gaps;
};

std::optional<TileBits> twoColours(const QImage& texture)
{
    const QImage tile = texture.convertToFormat(QImage::Format_ARGB32);
    if (tile.width() != 8 || tile.height() != 8)
        return std::nullopt;
    std::map<QRgb, int> counts;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            ++counts[tile.pixel(x, y)];
    }
    if (counts.size() != 2)
        return std::nullopt;
    const auto rarer = counts.begin()->second <= std::next(counts.begin())->second ? counts.begin()
                                                                                   : std::next(counts.begin());
    const auto other = rarer == counts.begin() ? std::next(counts.begin()) : counts.begin();
    TileBits bits{{}, QColor::fromRgba(rarer->first), QColor::fromRgba(other->first)};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (tile.pixel(x, y) == rarer->first)
                bits.rows[std::size_t(y)] |= std::uint8_t(0x80 >> x);
        }
    }
    return bits;
}

LONG gdiHatch(Hatch hatch)
{
    switch (hatch) {
    case Hatch::Horizontal:
        return HS_HORIZONTAL;
    case Hatch::Vertical:
        return HS_VERTICAL;
    case Hatch::DiagonalDown:
        return HS_FDIAGONAL;
    case Hatch::DiagonalUp:
        return HS_BDIAGONAL;
    case Hatch::Cross:
        return HS_CROSS;
    case Hatch::DiagonalCross:
        return HS_DIAGCROSS;
    }
    return HS_HORIZONTAL;
}

int gdiPenStyle(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash:
        return PS_DASH;
    case PenStyle::Dot:
        return PS_DOT;
    case PenStyle::DashDot:
        return PS_DASHDOT;
    case PenStyle::DashDotDot:
        return PS_DASHDOTDOT;
    default:
        return PS_SOLID;
    }
}

// A brush as GDI fills with it: style, colour, hatch, and the gaps of a hatch when opaque.
struct GdiBrush {
    LOGBRUSH log{BS_SOLID, 0, 0};
    std::optional<QColor> opaqueGaps;
};

GdiBrush gdiBrushOf(const QBrush& brush)
{
    GdiBrush made;
    made.log.lbColor = colorRef(brush.color());
    if (brush.style() == Qt::NoBrush) {
        made.log.lbStyle = BS_NULL;
    } else if (const std::optional<LONG> hatch = hatchOf(brush.style())) {
        made.log.lbStyle = BS_HATCHED;
        made.log.lbHatch = ULONG_PTR(*hatch);
    } else if (brush.style() == Qt::TexturePattern) {
        // The context's hatches reach here as tiles; other patterns become their mean colour,
        // as libEMF writes no pattern brushes.
        const QImage texture = brush.textureImage();
        const std::optional<TileBits> bits = twoColours(texture);
        const std::optional<Hatch> hatch = bits ? Brush::hatchOfRows(bits->rows) : std::nullopt;
        if (hatch) {
            made.log.lbStyle = BS_HATCHED;
            made.log.lbColor = colorRef(bits->lines);
            made.log.lbHatch = gdiHatch(*hatch);
            if (bits->gaps.alpha() == 255)
                made.opaqueGaps = bits->gaps;
        } else {
            made.log.lbColor = colorRef(averageOf(texture));
        }
    }
    return made;
}

// A bitmap record (EMR_STRETCHDIBITS) of 24-bit pixels, bottom-up, drawn into a box of logical
// units with a raster operation.
QByteArray stretchDibRecord(const QImage& pixels, const QRect& box, DWORD rop)
{
    constexpr int kFixed = 80;
    constexpr int kInfo = 40;
    const QImage rgb = pixels.convertToFormat(QImage::Format_RGB888);
    const int rowBytes = (rgb.width() * 3 + 3) / 4 * 4;
    const int bitsSize = rowBytes * rgb.height();
    QByteArray record(kFixed + kInfo + bitsSize, '\0');
    char* at = record.data();
    const auto put = [&](int offset, std::int32_t value) { std::memcpy(at + offset, &value, 4); };
    put(0, EMR_STRETCHDIBITS);
    put(4, std::int32_t(record.size()));
    put(8, box.left());
    put(12, box.top());
    put(16, box.right());
    put(20, box.bottom());
    put(24, box.left());
    put(28, box.top());
    put(32, 0);
    put(36, 0);
    put(40, rgb.width());
    put(44, rgb.height());
    put(48, kFixed);
    put(52, kInfo);
    put(56, kFixed + kInfo);
    put(60, bitsSize);
    put(64, DIB_RGB_COLORS);
    put(68, std::int32_t(rop));
    put(72, box.width());
    put(76, box.height());
    put(kFixed, kInfo);
    put(kFixed + 4, rgb.width());
    put(kFixed + 8, rgb.height());
    const std::int16_t planes = 1, bitCount = 24;
    std::memcpy(at + kFixed + 12, &planes, 2);
    std::memcpy(at + kFixed + 14, &bitCount, 2);
    put(kFixed + 20, bitsSize);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* source = rgb.constScanLine(rgb.height() - 1 - y);
        char* row = at + kFixed + kInfo + y * rowBytes;
        for (int x = 0; x < rgb.width(); ++x) {
            row[3 * x] = char(source[3 * x + 2]);
            row[3 * x + 1] = char(source[3 * x + 1]);
            row[3 * x + 2] = char(source[3 * x]);
        }
    }
    return record;
}

// The header names the device the records are drawn in: its size in pixels and in millimetres,
// so that a player scales every length, pen widths too, from those pixels.
QByteArray withDevice(QByteArray file, QSize pixels, QSize frameHmm)
{
    constexpr int kBounds = 8;
    constexpr int kDevice = 72;
    constexpr int kMillimetres = 80;
    constexpr int kMicrometres = 100;
    std::uint32_t headerSize = 0;
    if (file.size() < kMillimetres + 8)
        return file;
    std::memcpy(&headerSize, file.constData() + 4, 4);
    const auto put = [&](int offset, QSize size) {
        const std::int32_t values[2] = {size.width(), size.height()};
        std::memcpy(file.data() + offset, values, 8);
    };
    // The bounds are in the device's pixels: the whole frame, as libEMF gives them.
    const std::int32_t bounds[4] = {0, 0, pixels.width() - 1, pixels.height() - 1};
    std::memcpy(file.data() + kBounds, bounds, sizeof bounds);
    put(kDevice, pixels);
    put(kMillimetres, frameHmm / 100);
    if (headerSize >= kMicrometres + 8 && file.size() >= kMicrometres + 8)
        put(kMicrometres, frameHmm * 10);
    return file;
}

// libEMF writes no bitmap records: each image leaves a one-pixel record (EMR_SETPIXELV, which
// nothing else here writes) in its place, and the finished file gets the bitmaps there instead.
std::optional<QByteArray> withBitmaps(const QByteArray& file, const std::vector<QByteArray>& bitmaps)
{
    constexpr int kHeaderBytes = 48;
    constexpr int kHeaderRecords = 52;
    if (bitmaps.empty())
        return file;
    QByteArray out;
    out.reserve(file.size());
    std::size_t next = 0;
    std::uint32_t records = 0;
    for (qsizetype at = 0; at + 8 <= file.size();) {
        std::uint32_t type = 0, size = 0;
        std::memcpy(&type, file.constData() + at, 4);
        std::memcpy(&size, file.constData() + at + 4, 4);
        if (size < 8 || size % 4 != 0 || size > std::uint64_t(file.size() - at))
            return std::nullopt;
        if (type == EMR_SETPIXELV && next < bitmaps.size())
            out.append(bitmaps[next++]);
        else
            out.append(file.constData() + at, qsizetype(size));
        ++records;
        at += size;
    }
    if (next != bitmaps.size() || out.size() < kHeaderRecords + 4)
        return std::nullopt;
    const std::uint32_t bytes = std::uint32_t(out.size());
    std::memcpy(out.data() + kHeaderBytes, &bytes, 4);
    std::memcpy(out.data() + kHeaderRecords, &records, 4);
    return out;
}

}  // namespace

class EmfPaintEngine final : public QPaintEngine {
public:
    // Every feature is the engine's own: Qt would otherwise paint what it takes for unsupported
    // (brushes with transparent gaps, raster operations) into an image and hand over its pixels.
    EmfPaintEngine(QSize pixels, QSize frameHmm) : QPaintEngine(AllFeatures), m_pixels(pixels), m_frameHmm(frameHmm) { }
    ~EmfPaintEngine() override { finish(); }

    bool open(const QString& path)
    {
        // The records go to an anonymous file first: the bitmaps are put in before the file is written.
        m_file = std::fopen(QFile::encodeName(path).constData(), "wb");
        m_records = m_file ? std::tmpfile() : nullptr;
        if (!m_records) {
            if (m_file)
                std::fclose(m_file);
            m_file = nullptr;
            return false;
        }
        const RECT frame{0, 0, m_frameHmm.width(), m_frameHmm.height()};
        m_dc = CreateEnhMetaFileWithFILEW(0, m_records, &frame, nullptr);
        if (!m_dc) {
            std::fclose(m_records);
            std::fclose(m_file);
            m_records = m_file = nullptr;
            return false;
        }
        // Logical units are the device's pixels (the default mapping); the header is made to
        // name the device (see withDevice), in place of the screen libEMF assumes.
        // Text backgrounds and the gaps of dashed lines are drawn by the context itself.
        SetBkMode(m_dc, TRANSPARENT);
        SetTextAlign(m_dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
        return true;
    }

    bool finish()
    {
        if (!m_dc)
            return m_written;
        SelectObject(m_dc, GetStockObject(NULL_PEN));
        SelectObject(m_dc, GetStockObject(NULL_BRUSH));
        m_objects.deleteAll();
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
        const bool complete = metafile && std::fflush(m_records) == 0 && !std::ferror(m_records) && writeFile();
        std::fclose(m_records);
        const bool closed = std::fclose(m_file) == 0;
        m_records = m_file = nullptr;
        m_written = complete && closed;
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
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & DirtyCompositionMode)
            m_composition = state.compositionMode();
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
        QRectF target = m_transform.mapRect(r);
        QRectF from = source;
        if (const std::optional<QPainterPath> clip = deviceClip()) {
            // Only the part inside the clip box is drawn, from the part of the source it shows.
            const QRectF kept = target & clip->boundingRect();
            if (kept.isEmpty() || target.isEmpty())
                return;
            const qreal sx = source.width() / target.width();
            const qreal sy = source.height() / target.height();
            from = QRectF(source.x() + (kept.x() - target.x()) * sx, source.y() + (kept.y() - target.y()) * sy,
                          kept.width() * sx, kept.height() * sy);
            target = kept;
        }
        const QImage part = image.copy(from.toAlignedRect());
        const QRect box = target.toRect();
        if (part.isNull() || box.isEmpty())
            return;
        // An image ANDed with the page has its white leave the page as it is.
        const bool anded = m_composition == QPainter::RasterOp_SourceAndDestination;
        m_bitmaps.push_back(stretchDibRecord(flattened(part, target.size()), box, anded ? SRCAND : SRCCOPY));
        SetPixel(m_dc, box.left(), box.top(), 0);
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
        setTextColor(m_pen.color());
        setBackground(std::nullopt);
        const QPointF at = m_transform.map(p);
        const std::vector<INT> advances = advancesOf(text, font, scale);
        const std::optional<QPainterPath> clip = deviceClip();
        RECT box{};
        if (clip) {
            const QRect bounds = clip->boundingRect().toAlignedRect();
            box = RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
        }
        ExtTextOutW(m_dc, rounded(at.x()), rounded(at.y()), clip ? ETO_CLIPPED : 0, clip ? &box : nullptr,
                    reinterpret_cast<LPCWSTR>(text.utf16()), UINT(text.size()), advances.data());
    }

private:
    bool writeFile()
    {
        if (std::fseek(m_records, 0, SEEK_END) != 0)
            return false;
        const long size = std::ftell(m_records);
        if (size < 0 || std::fseek(m_records, 0, SEEK_SET) != 0)
            return false;
        QByteArray bytes(qsizetype(size), '\0');
        if (std::fread(bytes.data(), 1, std::size_t(size), m_records) != std::size_t(size))
            return false;
        const std::optional<QByteArray> complete = withBitmaps(withDevice(bytes, m_pixels, m_frameHmm), m_bitmaps);
        return complete
            && std::fwrite(complete->constData(), 1, std::size_t(complete->size()), m_file)
            == std::size_t(complete->size())
            && std::fflush(m_file) == 0;
    }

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
        if (fill)
            fillWith(path, m_brush);
        if (stroke)
            strokeFigures(path);
    }

    // Lines and curves as drawing records of their own, outside any path: a player closes the
    // figures of a stroked path, which would shut an open curve.
    void strokeFigures(const QPainterPath& path)
    {
        selectPen(m_pen);
        setBackground(std::nullopt);
        std::vector<POINT> points;
        bool curved = false;
        const auto flush = [&] {
            if (points.size() >= 2) {
                if (curved)
                    PolyBezier(m_dc, points.data(), DWORD(points.size()));
                else
                    Polyline(m_dc, points.data(), INT(points.size()));
            }
            points.clear();
            curved = false;
        };
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const POINT p{rounded(e.x), rounded(e.y)};
            if (e.isMoveTo()) {
                flush();
                points.push_back(p);
            } else if (e.isLineTo() && !points.empty()) {
                points.push_back(p);
            } else if (e.isCurveTo() && !points.empty() && i + 2 < path.elementCount()) {
                if (!curved)
                    points = asCurve(points);
                curved = true;
                for (int k = 0; k < 3; ++k) {
                    const QPainterPath::Element c = path.elementAt(i + k);
                    points.push_back(POINT{rounded(c.x), rounded(c.y)});
                }
                i += 2;
            }
            // Straight pieces of a curved figure go as curves whose handles lie on the line.
            if (curved && e.isLineTo() && points.size() >= 2) {
                const POINT to = points.back();
                points.pop_back();
                const POINT from = points.back();
                points.insert(points.end(), {from, to, to});
            }
        }
        flush();
    }

    // A polyline's corners as a chain of straight cubic pieces.
    static std::vector<POINT> asCurve(const std::vector<POINT>& polyline)
    {
        std::vector<POINT> curve{polyline.front()};
        for (std::size_t k = 1; k < polyline.size(); ++k)
            curve.insert(curve.end(), {polyline[k - 1], polyline[k], polyline[k]});
        return curve;
    }

    void fillWith(const QPainterPath& path, const QBrush& brush)
    {
        if (path.isEmpty())
            return;
        // Players take the brush a path is filled with when the path is made.
        selectBrush(brush);
        tracePath(path);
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

    void tracePath(const QPainterPath& path)
    {
        const int fillMode = path.fillRule() == Qt::WindingFill ? WINDING : ALTERNATE;
        if (fillMode != m_fillMode) {
            SetPolyFillMode(m_dc, fillMode);
            m_fillMode = fillMode;
        }
        BeginPath(m_dc);
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo()) {
                if (i > 0)
                    CloseFigure(m_dc);
                MoveToEx(m_dc, rounded(e.x), rounded(e.y), nullptr);
            } else if (e.isLineTo()) {
                LineTo(m_dc, rounded(e.x), rounded(e.y));
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                POINT curve[3];
                for (int k = 0; k < 3; ++k) {
                    const QPainterPath::Element c = path.elementAt(i + k);
                    curve[k] = POINT{rounded(c.x), rounded(c.y)};
                }
                PolyBezierTo(m_dc, curve, 3);
                i += 2;
            }
        }
        CloseFigure(m_dc);
        EndPath(m_dc);
    }

    void select(HGDIOBJ& selected, HGDIOBJ object)
    {
        if (object && object != selected) {
            SelectObject(m_dc, object);
            selected = object;
        }
    }

    void setTextColor(const QColor& color)
    {
        const COLORREF ref = colorRef(color);
        if (m_textColor != ref) {
            SetTextColor(m_dc, ref);
            m_textColor = ref;
        }
    }

    // The gaps of hatches and dashes: filled with the colour, or left as they are (nullopt).
    void setBackground(const std::optional<QColor>& gaps)
    {
        const std::optional<COLORREF> wanted = gaps ? std::optional<COLORREF>(colorRef(*gaps)) : std::nullopt;
        if (wanted == m_background)
            return;
        SetBkMode(m_dc, wanted ? OPAQUE : TRANSPARENT);
        if (wanted)
            SetBkColor(m_dc, *wanted);
        m_background = wanted;
    }

    void selectPen(const QPen& pen)
    {
        const qreal width = pen.widthF() * scaleOf(m_transform);
        const COLORREF color = colorRef(pen.color());
        const std::optional<PenStyle> dashed = pen.style() == Qt::SolidLine ? std::nullopt
                                                                            : Pen::styleOfDashes(pen.dashPattern());
        const int style = dashed ? gdiPenStyle(*dashed) : PS_SOLID;
        const DWORD ends = capOf(pen.capStyle()) | joinOf(pen.joinStyle());
        const LONG wide = width <= 1.5 || dashed ? 1 : rounded(width);
        select(m_selectedPen, m_objects.object(describe('P', style, wide, color, ends), [&]() -> HGDIOBJ {
            if (wide == 1)
                return CreatePen(style, 1, color);
            LOGBRUSH brush{BS_SOLID, color, 0};
            return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | ends, DWORD(wide), &brush, 0, nullptr);
        }));
    }

    void selectBrush(const QBrush& brush)
    {
        const GdiBrush made = gdiBrushOf(brush);
        setBackground(made.opaqueGaps);
        const LOGBRUSH log = made.log;
        select(m_selectedBrush, m_objects.object(describe('B', log.lbStyle, log.lbColor, log.lbHatch), [&] {
            return CreateBrushIndirect(&log);
        }));
    }

    void selectFont(const QFont& font, qreal scale)
    {
        LOGFONTW log{};
        const qreal em = (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72) * scale;
        log.lfHeight = -rounded(em);
        if (font.stretch() > 0 && font.stretch() != 100)
            log.lfWidth = rounded(em * font.stretch() / 200);
        // Qt turns clockwise, GDI's escapement counter-clockwise.
        const qreal degrees = std::atan2(m_transform.m12(), m_transform.m11()) * 180 / std::numbers::pi;
        log.lfEscapement = log.lfOrientation = -rounded(degrees * 10);
        log.lfWeight = font.weight();
        log.lfItalic = font.italic();
        log.lfUnderline = font.underline();
        log.lfStrikeOut = font.strikeOut();
        log.lfCharSet = SHIFTJIS_CHARSET;
        const QString face = font.family().left(kMaxFaceChars);
        std::copy_n(face.utf16(), face.size(), reinterpret_cast<char16_t*>(log.lfFaceName));
        select(m_selectedFont, m_objects.object(describe('F', log), [&] { return CreateFontIndirectW(&log); }));
    }

    QSize m_pixels;
    QSize m_frameHmm;
    FILE* m_file = nullptr;
    FILE* m_records = nullptr;
    HDC m_dc = 0;
    bool m_written = false;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    QPainter::CompositionMode m_composition = QPainter::CompositionMode_SourceOver;
    EmfObjects m_objects;
    HGDIOBJ m_selectedPen = 0;
    HGDIOBJ m_selectedBrush = 0;
    HGDIOBJ m_selectedFont = 0;
    std::optional<COLORREF> m_textColor;
    std::optional<COLORREF> m_background;
    int m_fillMode = 0;
    std::vector<QByteArray> m_bitmaps;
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
