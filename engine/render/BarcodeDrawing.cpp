/*
 * Draws a page's barcode item, as real bars or, on a window, as plain stripes. mlDrawBarcodeItem
 * leads the way: it has mlBarcodeItem parse the definition, encodes the code and hands elements,
 * widths and geometry to mlDrawBars. Bar widths, gap and bar length pass through mlBarcodePixels
 * and so follow the state's scale and resolution. Elements and widths must come from the same
 * symbology, since the width of an element is looked up in that table.
 */
#include "engine/render/BarcodeDrawing.h"

#include "engine/forms/FormLayout.h"
#include "engine/forms/Page.h"
#include "engine/render/Coordinates.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTarget.h"
#include "platform/gdi/DeviceContext.h"

#include <QList>

#include <QRect>

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kModuleHundredthsMm = 44;
constexpr int kStripe = 3;
constexpr int kBigX = mlform::fieldOffset(mlform::kBigFields, "x");
constexpr int kBigY = mlform::fieldOffset(mlform::kBigFields, "y");
constexpr int kBigWidth = mlform::fieldOffset(mlform::kBigFields, "width");
constexpr int kBigHeight = mlform::fieldOffset(mlform::kBigFields, "height");
// Name, symbology, orientation, length, eight widths, gap, check flag: the fixed code may be absent.
constexpr qsizetype kNumberTokens = 14;

// Blanks around the digits are accepted; an empty token is not a number and makes mlBarcodeItem
// refuse the definition.
std::optional<std::int64_t> number(const QByteArray& token)
{
    bool ok = false;
    const qlonglong value = token.trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

// Limits the value before narrowing, so a huge size stays at the int limit instead of wrapping to
// another sign.
int clampToInt(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int mlBarcodePixels(const MlRenderState& state, std::int64_t hundredths)
{
    // Each division drops its fraction, so the order of the steps affects the result. At scale 100
    // and 600 dpi, 44 gives 26400 / 2540 = 10 pixels; at scale 50 it is first halved to 22 and
    // gives 5.
    return clampToInt(hundredths * state.scale / 100 * state.binding.drawResolution / 2540);
}

mlbarcode::Widths mlBarcodeWidths(const MlRenderState& state, int symbology, const std::vector<std::int64_t>& widths,
                                  std::int64_t gap)
{
    // At a low resolution the module can round down to 0 pixels; the minimum of 1 keeps the
    // default bars visible.
    const int module = std::max(mlBarcodePixels(state, kModuleHundredthsMm), 1);
    mlbarcode::Widths w = mlbarcode::defaultWidths(symbology, module, mlBarcodePixels(state, gap));
    // One positive entry is enough for the list to replace all eight defaults, its zeros included.
    // The first four entries are bars, the last four spaces.
    if (widths.size() == 8 && std::any_of(widths.begin(), widths.end(), [](std::int64_t v) { return v > 0; })) {
        for (std::size_t k = 0; k < 4; ++k) {
            w.bar[k] = mlBarcodePixels(state, widths[k]);
            w.space[k] = mlBarcodePixels(state, widths[k + 4]);
        }
    }
    return w;
}

std::int64_t mlBarcodeLength(const std::vector<mlbarcode::Element>& elements, const mlbarcode::Widths& widths)
{
    std::int64_t total = 0;
    for (const mlbarcode::Element& e : elements)
        total += mlbarcode::elementWidth(widths, e);
    return total;
}

bool mlDrawBars(gdi::DeviceContext& dc, const std::vector<mlbarcode::Element>& elements,
                const mlbarcode::Widths& widths, const MlBarcodeGeometry& g)
{
    const bool upright = g.orientation == 0 || g.orientation == 2;
    const bool backwards = g.orientation == 2 || g.orientation == 3;
    const int start = upright ? g.corner.x() : g.corner.y();
    // The backwards walk needs the full length beforehand: with start 100, total 50 and a first
    // element 3 pixels wide, that element covers 147 to 150.
    const int total = clampToInt(mlBarcodeLength(elements, widths));
    const gdi::Brush black = gdi::Brush::solid(Qt::black);
    int position = 0;
    bool drawn = true;
    for (const mlbarcode::Element& e : elements) {
        const int width = mlbarcode::elementWidth(widths, e);
        // Spaces and bars without width paint nothing, but every element still advances the
        // position below.
        if (e.bar && width > 0) {
            // Walking backwards the first element lies at the far end, so the symbol still ends at the corner.
            const int from = backwards ? start + total - position - width : start + position;
            // The fill stands before the && so that one failure does not stop the remaining bars;
            // the result only remembers it.
            if (upright)
                drawn = dc.fillRect(from, g.corner.y(), from + width, g.corner.y() + g.length, black) && drawn;
            else
                drawn = dc.fillRect(g.corner.x(), from, g.corner.x() + g.length, from + width, black) && drawn;
        }
        position += width;
    }
    return drawn;
}

void mlDrawBarcodePlaceholder(gdi::DeviceContext& dc, const QRect& box, int orientation)
{
    const gdi::Brush black = gdi::Brush::solid(Qt::black);
    const bool upright = orientation == 0 || orientation == 2;
    // QRect's right() and bottom() name the last pixel inside the box, hence the 1 added for an
    // exclusive end.
    const int end = upright ? box.right() + 1 : box.bottom() + 1;
    for (int at = upright ? box.left() : box.top(); at < end; at += 2 * kStripe) {
        // Cuts the last stripe at the box edge: over 8 pixels the stripes cover 0 to 3 and 6 to 8.
        const int to = std::min(at + kStripe, end);
        if (upright)
            dc.fillRect(at, box.top(), to, box.bottom() + 1, black);
        else
            dc.fillRect(box.left(), at, box.right() + 1, to, black);
    }
}

std::optional<MlBarcodeItem> mlBarcodeItem(QByteArrayView definition)
{
    // Splitting keeps empty tokens, so a blank entry cannot shift the later ones into the wrong
    // place.
    const QList<QByteArray> tokens = definition.toByteArray().split('\t');
    if (tokens.size() < kNumberTokens)
        return std::nullopt;
    std::vector<std::int64_t> values;
    for (qsizetype k = 1; k < kNumberTokens; ++k) {
        const std::optional<std::int64_t> value = number(tokens[k]);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    // Parsing started at token 1, so values[k] is token k + 1: the widths are tokens 4 to 11, the
    // gap 12 and the check flag 13.
    MlBarcodeItem item;
    item.symbology = int(values[0]);
    item.orientation = int(values[1]);
    item.length = values[2];
    item.widths.assign(values.begin() + 3, values.begin() + 11);
    item.gap = values[11];
    item.check = values[12] == 1;
    // With exactly 14 tokens the fixed code stays empty; tokens after the fifteenth are ignored.
    if (tokens.size() > kNumberTokens)
        item.fixedCode = tokens[kNumberTokens];
    return item;
}

void mlDrawBarcodeItem(MlRenderTarget& target, const MlPage& page, int index)
{
    const MlOutputBinding& binding = target.state.binding;
    if (binding.kind == ML_KIND_RECORD)
        return;
    const std::optional<QByteArray> definition = page.runText(mlform::kBig, index);
    const std::optional<MlBarcodeItem> item = definition ? mlBarcodeItem(*definition) : std::nullopt;
    // The range check has to come before drawing, since mlDrawBars would treat an orientation such
    // as 7 as lying.
    if (!item || item->orientation < 0 || item->orientation > 3)
        return;
    const MlRecord record = page.record(mlform::kBig, index);
    const std::int64_t x = record.i32(kBigX);
    const std::int64_t y = record.i32(kBigY);
    const QPoint corner = mlDevicePoint(target.state, x, y);
    if (binding.kind == ML_KIND_WINDOW) {
        const QPoint far = mlDevicePoint(target.state, x + record.i32(kBigWidth), y + record.i32(kBigHeight));
        // A QRect made from two points includes both, so the far corner moves in by one pixel; the
        // placeholder adds it back.
        mlDrawBarcodePlaceholder(target.draw, QRect(corner, far - QPoint(1, 1)), item->orientation);
        return;
    }
    // The page record, not the definition, decides whether the fixed code or the field's value is
    // drawn.
    const bool fixed = record.i16(mlform::big::kFixed) == 1;
    const QByteArray code = fixed ? item->fixedCode : page.bigValue(index);
    const mlbarcode::Encoded encoded = mlbarcode::encode(item->symbology, code, item->check);
    if (encoded.error)
        return;
    // The length is in tenths of a millimetre, so times 10 gives the hundredths expected: 120
    // becomes 1200, which is 283 pixels at scale 100 and 600 dpi.
    const MlBarcodeGeometry geometry{corner, mlBarcodePixels(target.state, item->length * 10), item->orientation};
    // The bars are built from the encoder's text, not from the code as it was read.
    mlDrawBars(target.draw, mlbarcode::elements(item->symbology, encoded.text),
               mlBarcodeWidths(target.state, item->symbology, item->widths, item->gap), geometry);
}
