// The direct drawing calls: shapes, the font of direct texts and the text fitted to a box.
#include "engine/instance/MlContext.h"

#include "engine/include/mlreport.h"
#include "engine/outputs/RecordFile.h"
#include "engine/outputs/RecordedCalls.h"
#include "engine/render/Coordinates.h"
#include "engine/render/PenBrush.h"
#include "engine/render/ShapeDrawing.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Path.h"
#include "platform/sjis/Sjis.h"

#include <QList>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace {

// Counts characters, so a minus sign takes one of the ten: "-123456789" just fits.
constexpr int kMaxPointDigits = 10;
// Bytes of a face name that setFont reads; a longer name is cut there, not refused.
constexpr int kMaxFace = 64;
// Bounds each of the two loops in fitText separately; at the limit the size reached so far is
// used.
constexpr int kFitSteps = 1000;
// The largest box a text is fitted to, in pixels: 1.38 m at 1200 dpi.
constexpr int kMostFitPixels = 1 << 16;

QPoint devicePoint(const MlRenderState& state, std::int32_t x, std::int32_t y)
{
    return mlDevicePoint(state, mlHundredthsMmToTwips(x), mlHundredthsMmToTwips(y));
}

struct DeviceBox {
    int left;
    int top;
    int right;
    int bottom;
};

// Each corner is converted on its own instead of adding a converted width, so boxes that share a
// coordinate also share its pixel.
DeviceBox deviceBox(const MlRenderState& state, const MlCallBox& box)
{
    const QPoint topLeft = devicePoint(state, box.left, box.top);
    const QPoint bottomRight = devicePoint(state, box.right, box.bottom);
    return {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
}

// A length in hundredths of a millimetre as drawing pixels times scale / 100, without the origin.
int deviceLength(const MlRenderState& state, std::int64_t hundredths)
{
    // The multiplication comes before the division to keep whole-number precision: 720 twips at
    // 600 dpi give 300 pixels, while 720 / 1440 alone would give 0.
    return mlScaled(state, mlHundredthsMmToTwips(hundredths) * state.binding.drawResolution / 1440);
}

// Selects something into the context for one call and the previous one back after it.
template <typename Object> class Selected {
public:
    // An inactive instance leaves the context alone and holds a default object that is never
    // selected. The previous object is kept until the destructor, so scopes on one context must
    // nest.
    Selected(gdi::DeviceContext& dc, const Object& object, bool active)
        : m_dc(dc), m_active(active), m_previous(active ? dc.select(object) : Object())
    { }
    ~Selected()
    {
        if (m_active)
            m_dc.select(m_previous);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    gdi::DeviceContext& m_dc;
    const bool m_active;
    const Object m_previous;
};

// Brush 1000 of the extended calls: the solid brush in the background colour, with the text and
// background colours swapped while the shape is drawn.
class BackgroundFill {
public:
    // Both colours are read and the brush is made from the background colour before the body swaps
    // anything. The swap must stay in the body, after the members have kept the old values for the
    // destructor.
    BackgroundFill(gdi::DeviceContext& dc, bool active)
        : m_dc(dc), m_active(active), m_text(dc.textColor()), m_bk(dc.bkColor()),
          m_brush(active ? dc.select(gdi::Brush::solid(dc.bkColor())) : gdi::Brush())
    {
        if (!active)
            return;
        dc.setTextColor(m_bk);
        dc.setBkColor(m_text);
    }
    ~BackgroundFill()
    {
        if (!m_active)
            return;
        m_dc.select(m_brush);
        m_dc.setTextColor(m_text);
        m_dc.setBkColor(m_bk);
    }
    BackgroundFill(const BackgroundFill&) = delete;
    BackgroundFill& operator=(const BackgroundFill&) = delete;

private:
    gdi::DeviceContext& m_dc;
    const bool m_active;
    const QColor m_text;
    const QColor m_bk;
    const gdi::Brush m_brush;
};

// The points text: decimal numbers of at most ten characters separated by ",".
std::optional<std::vector<std::int64_t>> pointValues(QByteArrayView text)
{
    // One bad part rejects the whole text. An empty text or a trailing comma, as in "10,20,",
    // leaves an empty part and is refused too.
    std::vector<std::int64_t> values;
    for (const QByteArray& part : text.toByteArray().split(',')) {
        const QByteArray number = part.trimmed();
        std::int64_t value = 0;
        const char* end = number.constData() + number.size();
        const auto [ptr, ec] = std::from_chars(number.constData(), end, value);
        // Spaces around a number were trimmed, but the parse must use up what is left, so "12a"
        // and "1 2" fail. Ten digits can exceed 32 bits, hence the 64-bit values.
        if (number.isEmpty() || number.size() > kMaxPointDigits || ec != std::errc() || ptr != end)
            return std::nullopt;
        values.push_back(value);
    }
    return values;
}

// Only face, weight and slant come from the current font. Its angle and width percentage are not
// carried over; selectCurrentFont sets these itself, and fitted text goes without them.
gdi::Font::Spec fittedSpec(const MlCurrentFont& font, int height, int width)
{
    gdi::Font::Spec spec;
    spec.face = sjis::toUnicode(font.face);
    spec.height = height;
    spec.width = width;
    spec.weight = font.bold ? 700 : 400;
    spec.italic = font.italic;
    return spec;
}

// The extent is taken before the destructor puts the previous font back, so measuring leaves the
// context's font as it was.
QSize extentWith(gdi::DeviceContext& dc, const MlCurrentFont& font, int height, int width, const QString& text)
{
    const Selected<gdi::Font> selected(dc, gdi::Font(fittedSpec(font, height, width)), true);
    return dc.textExtent(text);
}

// Character width and height for a text to fill W × H pixels: first the height, then the width.
struct Fit {
    int width = 0;
    int height = 0;
};

// Tries sizes by measuring the text with each one. The caller must ensure at least one pixel of
// box width per byte and a `byteLength` above zero. The box height may be zero or negative; the
// first loop then shrinks until its width limit or step limit ends it.
Fit fitText(gdi::DeviceContext& dc, const MlCurrentFont& font, const QString& text, int byteLength, int boxWidth,
            int boxHeight)
{
    // The width is shared out per byte, so a double-byte character counts as two. A box of 400
    // pixels and 20 bytes gives w = 20 and h0 = 40. `p` is the height as a percentage of 2 * w,
    // and it stays between 50 and 300.
    int w = boxWidth / byteLength;
    const int h0 = 2 * w;
    int h = h0;
    int p = 100;
    // Keeps the divisor at one or more for boxes without a positive height.
    const int boxH = std::max(boxHeight, 1);
    enum class Trend { None, Growing, Shrinking } trend = Trend::None;
    for (int step = 0; step < kFitSteps; ++step) {
        const int e = extentWith(dc, font, h, w, text).height();
        if (e == boxHeight)
            break;
        if (e < boxHeight) {
            // Once the height has been shrinking, the first size below the box is accepted;
            // growing again would go back and forth between two sizes.
            if (trend == Trend::Shrinking || p >= 300)
                break;
            p += 10;
            // h0 still matches `w` here, because growing only happens before any shrinking step
            // has changed the width. With h0 = 40, 110 percent gives 44 and 120 percent gives 48.
            h = p * h0 / 100;
            trend = Trend::Growing;
            continue;
        }
        if (e >= 3 * boxH) {
            // A text at least three times too high first drops straight to half height with its
            // width kept. Only if that is still too high does the width shrink as well: at four
            // times the box height the divisor is 3 * 4 / 4 = 3, so w = 30 becomes 10.
            if (p > 50) {
                p = 50;
                h = w;
            } else {
                w = w / std::max(3 * (e / boxH) / 4, 1);
                h = p * 2 * w / 100;
            }
        } else if (e >= 2 * boxH && p == 50) {
            // From here the steps get finer as the text nears the box: two thirds of the width
            // from twice the height, nine tenths from 1.3 times, then single pixels. At `p` 50 the
            // height equals the width, so both shrink together.
            w = 2 * w / 3;
            h = w;
        } else if (std::int64_t(e) * 10 >= std::int64_t(13) * boxH && h >= 8 && p == 50) {
            w = 9 * w / 10;
            h = w;
        } else if (p > 50) {
            // Above 50 percent only the height gives way, ten points at a time; the width is not
            // reduced until the half-height limit is reached.
            p -= 10;
            h = p * h0 / 100;
        } else if (w <= 1) {
            break;
        } else {
            w -= 1;
            h = p * 2 * w / 100;
        }
        // Growing went past the box, and the step just taken normally undoes the last one: if 120
        // percent was too low and 130 too high, the result is 120.
        if (trend == Trend::Growing)
            break;
        trend = Trend::Shrinking;
    }
    // The height is now fixed and only the width moves, one pixel at a time.
    enum class Way { None, Widening, Narrowing } way = Way::None;
    for (int step = 0; step < kFitSteps; ++step) {
        const int e = extentWith(dc, font, h, w, text).width();
        if (e == boxWidth)
            break;
        if (e < boxWidth) {
            // Text already squeezed to half height is not widened, so it may stay narrower than
            // the box. After narrowing, the first width below the box is accepted.
            if (way == Way::Narrowing || p == 50)
                break;
            w += 1;
            way = Way::Widening;
        } else {
            if (w < 2)
                break;
            w -= 1;
            // The pixel just taken off returns to the last width that was still below the box.
            if (way == Way::Widening)
                break;
            way = Way::Narrowing;
        }
    }
    return {w, h};
}

}  // namespace

// Builds two fonts from m_currentFont: a large one for measuring and one at the drawing scale. It
// returns 0 even when nothing could be selected.
int MlContext::selectCurrentFont()
{
    // setFont only stores sizes from 1 to 2000, so a size of zero or less is not a font it has
    // set.
    if (m_currentFont.size <= 0)
        return 0;
    MlDeviceAccess& devices = deviceAccess();
    gdi::DeviceContext* draw = devices.context(m_binding.drawDC);
    if (!draw)
        return 0;
    gdi::Font::Spec measuring = fittedSpec(m_currentFont, 32 * m_currentFont.size, 0);
    // Half the height is the normal character width, then scaled by the percentage: size 12 gives
    // height 384, and 80 percent of 192 gives 153. The 0 passed above is only a placeholder.
    measuring.width = int(std::int64_t(measuring.height) / 2 * m_currentFont.widthPercent / 100);
    measuring.escapement = m_currentFont.angle * 10;
    const int pixelSize = m_binding.drawPixelSize;
    // Copied after width and angle are set, so both fonts share face, style and rotation; only
    // height and width are replaced.
    gdi::Font::Spec output = measuring;
    output.height = pixelSize > 0 ? int(std::int64_t(m_scale) * m_currentFont.size * 2 / pixelSize) : 0;
    output.width = int(std::int64_t(output.height) / 2 * m_currentFont.widthPercent / 100);
    const gdi::Font measuringFont(measuring);
    const gdi::Font outputFont(output);
    // A printer draws with the measuring font itself, and its reference context is not touched.
    // Other kinds measure on the reference context, if there is one, and draw with the output
    // font.
    if (m_binding.kind == ML_KIND_PRINTER) {
        draw->select(measuringFont);
        return 0;
    }
    if (gdi::DeviceContext* reference = devices.context(m_binding.referenceDC))
        reference->select(measuringFont);
    draw->select(outputFont);
    return 0;
}

int MlContext::drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // A recording instance returns here, so it needs no drawing context. The coordinates are kept
    // as the caller gave them.
    if (m_record)
        return record(mlrecord::drawLine(x1, y1, x2, y2));
    gdi::DeviceContext* dc = deviceAccess().context(m_binding.drawDC);
    if (!dc)
        return ML_ERR_MOVE;
    dc->moveTo(devicePoint(m_render, x1, y1));
    return dc->lineTo(devicePoint(m_render, x2, y2)) ? 0 : ML_ERR_LINE;
}

int MlContext::drawBox(const MlCallBox& box, std::int32_t radius, std::int32_t corners, bool extended)
{
    // Extended calls are not recorded; they go on to the drawing context even on a recording
    // instance.
    if (m_record && !extended)
        return record(mlrecord::drawBox(box.left, box.top, box.right, box.bottom, radius, corners));
    gdi::DeviceContext* dc = deviceAccess().context(m_binding.drawDC);
    if (!dc)
        return ML_ERR_BOX;
    const Selected<gdi::Pen> pen(*dc, gdi::Pen::null(), m_frame == 0);
    // Declared after the pen, so it is undone first and the context goes back through its states
    // in reverse order.
    const BackgroundFill fill(*dc, extended && m_brush == kMlBrushAsSolid);
    const DeviceBox b = deviceBox(m_render, box);
    // The one pixel added takes in the right and bottom edges, which GDI rectangles leave out: a
    // box from 10 to 20 is passed as 10 to 21.
    if (radius == 0 || corners == 0)
        return dc->rectangle(b.left, b.top, b.right + 1, b.bottom + 1) ? 0 : ML_ERR_BOX;
    // The radius is cut to the shorter side of the box: 500 in a box 300 high becomes 300. The
    // sides are subtracted in 64 bits, since the difference of two 32-bit values may not fit in
    // 32.
    const std::int64_t r = std::min<std::int64_t>(
        {radius, std::int64_t(box.right) - box.left, std::int64_t(box.bottom) - box.top});
    const int pixels = mlHundredthsMmToPixels(r, m_binding.drawResolution);
    const int m = mlScaled(m_render, pixels);
    // Takes half the scaled radius from the unscaled pixels in one division: 40 pixels at m_scale
    // 150 give 30.
    const int d = int(std::int64_t(pixels) * m_scale / 200);
    const gdi::Path path = roundedBoxPath(b.left, b.top, b.right, b.bottom, m, d, unsigned(corners) & 0xF);
    return dc->strokeAndFillPath(path) ? 0 : ML_ERR_PATH_STROKE;
}

int MlContext::drawEllipse(const MlCallBox& box, bool extended)
{
    // As in drawBox, only the plain call is recorded; the extended one draws and may use the
    // background brush.
    if (m_record && !extended)
        return record(mlrecord::drawEllipse(box.left, box.top, box.right, box.bottom));
    gdi::DeviceContext* dc = deviceAccess().context(m_binding.drawDC);
    if (!dc)
        return ML_ERR_ELLIPSE;
    const Selected<gdi::Pen> pen(*dc, gdi::Pen::null(), m_frame == 0);
    const BackgroundFill fill(*dc, extended && m_brush == kMlBrushAsSolid);
    const DeviceBox b = deviceBox(m_render, box);
    return dc->ellipse(b.left, b.top, b.right, b.bottom) ? 0 : ML_ERR_ELLIPSE;
}

int MlContext::drawArc(const MlCallBox& box, QPoint start, QPoint end, int shape)
{
    // Checked before recording, so a bad shape number never reaches the record. It also leaves 3
    // as the only value for the last branch of the choice below.
    if (shape < 1 || shape > 3)
        return ML_ERR_PARAMETER;
    if (m_record)
        return record(mlrecord::drawArc(
            {box.left, box.top, box.right, box.bottom, start.x(), start.y(), end.x(), end.y()}, shape));
    gdi::DeviceContext* dc = deviceAccess().context(m_binding.drawDC);
    if (!dc)
        return ML_ERR_ARC;
    const Selected<gdi::Pen> pen(*dc, gdi::Pen::null(), m_frame == 0);
    const DeviceBox b = deviceBox(m_render, box);
    const gdi::ArcShape arcShape = shape == 1 ? gdi::ArcShape::Arc
        : shape == 2                          ? gdi::ArcShape::Pie
                                              : gdi::ArcShape::Chord;
    const bool drawn = dc->arc(b.left, b.top, b.right, b.bottom, devicePoint(m_render, start.x(), start.y()),
                               devicePoint(m_render, end.x(), end.y()), arcShape);
    return drawn ? 0 : ML_ERR_ARC;
}

int MlContext::drawPolygon(int closed, int straight, const char* points)
{
    if ((closed != 0 && closed != 1) || (straight != 0 && straight != 1) || !points)
        return ML_ERR_PARAMETER;
    const QByteArrayView text(points);
    const std::optional<std::vector<std::int64_t>> values = pointValues(text);
    // Counts pairs from the commas: 5 commas mean 6 values and 3 points. An odd last value is left
    // out, so the indexes below stay inside the list. Open lines need three points as well.
    const qsizetype count = (text.count(',') + 1) / 2;
    if (!values || count < 3)
        return ML_ERR_PARAMETER;
    if (m_record)
        return record(mlrecord::drawPolygon(closed, straight, text));
    gdi::DeviceContext* dc = deviceAccess().context(m_binding.drawDC);
    if (!dc)
        return closed ? ML_ERR_POLYGON : ML_ERR_POLYLINE;
    const Selected<gdi::Pen> pen(*dc, gdi::Pen::null(), m_frame == 0);
    QList<QPoint> corners;
    // The values are 64-bit and may exceed 32 bits, so they go to the conversion directly and not
    // through devicePoint, which takes 32-bit coordinates.
    for (qsizetype k = 0; k < count; ++k)
        corners.append(mlDevicePoint(m_render, mlHundredthsMmToTwips((*values)[std::size_t(2 * k)]),
                                     mlHundredthsMmToTwips((*values)[std::size_t(2 * k + 1)])));
    if (straight == 1) {
        if (closed == 1)
            return dc->polygon(corners) ? 0 : ML_ERR_POLYGON;
        return dc->polyline(corners) ? 0 : ML_ERR_POLYLINE;
    }
    std::vector<MlCurvePoint> devicePoints;
    for (const QPoint& p : corners)
        devicePoints.push_back({p.x(), p.y()});
    const std::vector<MlCurvePoint> curve = smoothCurve(devicePoints, closed == 1);
    gdi::Path path;
    path.moveTo(QPoint(int(curve.front().x), int(curve.front().y)));
    // The first point starts the path and each further three make one Bézier piece, two controls
    // and an end: 7 points give 2 pieces. The bound keeps an incomplete group from being read.
    for (std::size_t k = 1; k + 2 < curve.size(); k += 3)
        path.bezierTo(QPoint(int(curve[k].x), int(curve[k].y)), QPoint(int(curve[k + 1].x), int(curve[k + 1].y)),
                      QPoint(int(curve[k + 2].x), int(curve[k + 2].y)));
    if (closed == 1) {
        path.closeFigure();
        return dc->strokeAndFillPath(path) ? 0 : ML_ERR_PATH_STROKE;
    }
    return dc->strokePath(path) ? 0 : ML_ERR_BEZIER;
}

int MlContext::setFont(const char* face, int size, int italic, int bold, int widthPercent, int angle)
{
    const bool valid = (italic == 0 || italic == 1) && (bold == 0 || bold == 1) && widthPercent >= 1
        && widthPercent <= 1000 && angle >= 0 && angle <= 359 && size >= 1 && size <= 2000;
    if (!valid)
        return ML_ERR_PARAMETER;
    // Copies the name, so the font kept in m_currentFont does not depend on the caller's buffer. A
    // null face becomes an empty name.
    const QByteArray faceBytes = face ? QByteArray(face, qsizetype(strnlen(face, kMaxFace))) : QByteArray();
    // Must be stored before the selection, because selectCurrentFont reads its values from here.
    m_currentFont = {faceBytes, size, widthPercent, angle, italic == 1, bold == 1};
    if (const int rc = selectCurrentFont())
        return rc;
    return record(mlrecord::setFont(faceBytes, size, italic, bold, widthPercent, angle));
}

int MlContext::extDrawText(const MlCallBox& box, int align, const char* text)
{
    // Only the width must be positive; a zero or negative height passes and is left to the
    // fitting.
    if (!text || !*text || std::int64_t(box.right) - box.left <= 0 || align < 0 || align > 2)
        return ML_ERR_PARAMETER;
    gdi::DeviceContext* dc = deviceAccess().context(m_binding.drawDC);
    if (!dc)
        return 0;
    const QByteArray bytes(text);
    // Sizes are converted from differences, without the page origin that devicePoint takes into
    // account.
    const int boxWidth = deviceLength(m_render, std::int64_t(box.right) - box.left);
    const int boxHeight = deviceLength(m_render, std::int64_t(box.bottom) - box.top);
    // The fitting's steps multiply sizes by small factors in ints; no page has a box this large.
    if (boxWidth > kMostFitPixels || std::abs(std::int64_t(boxHeight)) > kMostFitPixels)
        return ML_ERR_PARAMETER;
    // Ensures fitText starts with at least one pixel per byte: 10 pixels for 20 bytes is refused.
    // Capping the byte count at one more than the widest box keeps the conversion to int in range
    // and still gives 0 for longer texts.
    if (boxWidth / int(std::min<qsizetype>(bytes.size(), kMostFitPixels + 1)) <= 0)
        return ML_ERR_FONT;
    const QString shown = sjis::toUnicode(bytes);
    const Fit fit = fitText(*dc, m_currentFont, shown, int(bytes.size()), boxWidth, boxHeight);
    const Selected<gdi::Font> font(*dc, gdi::Font(fittedSpec(m_currentFont, fit.height, fit.width)), true);
    const int overshoot = dc->textExtent(shown).width() - boxWidth;
    const QPoint topLeft = devicePoint(m_render, box.left, box.top);
    // The overshoot is negative when the text is narrower than the box. Text of 80 pixels in a box
    // of 100 gives -20, so align 1 moves it right by 20 to the right edge and align 2 by 10 to the
    // middle.
    const int x = topLeft.x() - (align == 0 ? 0 : align == 1 ? overshoot : overshoot / 2);
    const gdi::BkMode mode = dc->setBkMode(gdi::BkMode::Transparent);
    const bool drawn = dc->textOut(x, topLeft.y(), shown);
    // Restored before the result is returned, so a failed output also leaves the background mode
    // as it was.
    dc->setBkMode(mode);
    return drawn ? 0 : ML_ERR_FONT;
}
