/*
 * Turns the pen values, brush numbers and colour references of form objects into GDI pens, brushes
 * and colours, and selects them into the drawing context. mlPen and mlBrush make the objects;
 * mlSelectPen and mlSelectBrush call them after comparing the request with target.cache, which
 * remembers what the context holds. The cache stays right as long as code that changes the pen,
 * brush, background mode or background colour directly updates it too.
 */
#include "engine/render/PenBrush.h"

#include "engine/render/Coordinates.h"
#include "engine/render/PatternBitmaps.h"
#include "engine/render/RenderTarget.h"
#include "platform/gdi/DeviceContext.h"

#include <array>
#include <variant>

namespace {

// The brushes 2 to 11 of the table: stock brushes, then hatches in the brush colour.
using NumberedBrush = std::variant<gdi::StockBrush, gdi::Hatch>;
constexpr int kFirstNumbered = 2;
// The index is the brush number less 2, so the order here is the numbering: number 6 gives entry
// 4, DiagonalDown.
constexpr std::array<NumberedBrush, 10> kNumberedBrushes = {
    gdi::StockBrush::DarkGrey, gdi::StockBrush::Grey,     gdi::StockBrush::LightGrey, gdi::StockBrush::White,
    gdi::Hatch::DiagonalDown,  gdi::Hatch::DiagonalUp,    gdi::Hatch::Horizontal,     gdi::Hatch::Vertical,
    gdi::Hatch::Cross,         gdi::Hatch::DiagonalCross,
};

// Pen styles of the negative pen values 1 to 4.
constexpr std::array<gdi::PenStyle, 4> kStyledPens = {gdi::PenStyle::Dash, gdi::PenStyle::Dot, gdi::PenStyle::DashDot,
                                                      gdi::PenStyle::DashDotDot};

gdi::PatternRows rowsOf(const QImage& bitmap)
{
    gdi::PatternRows rows{};
    // Eight one-bit pixels fill one byte, so the first byte of a scan line is the whole row; rows
    // a shorter bitmap lacks stay 0.
    for (int y = 0; y < int(rows.size()) && y < bitmap.height(); ++y)
        rows[std::size_t(y)] = *bitmap.constScanLine(y);
    return rows;
}

}  // namespace

QColor mlColor(std::uint32_t ref)
{
    // Red is the low byte: 0x000080FF gives red 255, green 128, blue 0. The top byte is dropped.
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

bool mlIsPatternBrush(int number)
{
    return number >= MlPatternBitmaps::kFirst && number < MlPatternBitmaps::kFirst + MlPatternBitmaps::kCount;
}

bool mlIsBrushNumber(int number)
{
    return (number >= kMlBrushHollow && number < MlPatternBitmaps::kFirst + MlPatternBitmaps::kCount)
        || number == kMlBrushAsSolid;
}

gdi::Brush mlBrush(int number, std::uint32_t color, std::uint32_t, const MlPatternBitmaps& patterns)
{
    if (number == kMlBrushSolid || number == kMlBrushAsSolid)
        return gdi::Brush::solid(mlColor(color));
    if (mlIsPatternBrush(number)) {
        const QImage* bitmap = patterns.bitmap(number);
        return bitmap ? gdi::Brush::pattern(rowsOf(*bitmap)) : gdi::Brush::hollow();
    }
    // Number 0 comes here too, as do negative numbers and 40 to 999; the check keeps the index
    // below inside the table.
    if (number < kFirstNumbered || number >= kFirstNumbered + int(kNumberedBrushes.size()))
        return gdi::Brush::hollow();
    const NumberedBrush& numbered = kNumberedBrushes[std::size_t(number - kFirstNumbered)];
    if (const auto* stock = std::get_if<gdi::StockBrush>(&numbered))
        return gdi::Brush::stock(*stock);
    return gdi::Brush::hatch(std::get<gdi::Hatch>(numbered), mlColor(color));
}

std::optional<gdi::Pen> mlPen(const MlRenderState& state, std::int32_t penValue, std::uint32_t color)
{
    if (penValue == 0)
        return gdi::Pen::null();
    if (penValue > 0)
        return gdi::Pen(gdi::PenStyle::Solid, mlPenWidth(state, penValue), mlColor(color));
    // Checked before the sign is turned, so the index stays within 0 to 3: -1 gives entry 0, Dash,
    // and -4 entry 3, DashDotDot.
    if (penValue < -int(kStyledPens.size()))
        return std::nullopt;
    return gdi::Pen(kStyledPens[std::size_t(-penValue - 1)], 1, mlColor(color));
}

std::int32_t mlLinePenValue(std::int32_t penValue)
{
    return penValue == 0 ? kMlPenHundredthsMm : penValue;
}

MlObjectColors mlObjectColors(const MlRenderTarget& target, std::uint32_t color, std::uint32_t bkColor)
{
    return target.colorMode == 0 ? MlObjectColors{} : MlObjectColors{color, bkColor};
}

bool mlSelectPen(MlRenderTarget& target, std::int32_t penValue, std::uint32_t color)
{
    MlDrawCache& cache = target.cache;
    // The width also depends on target.state, which is not compared, so the state must stay the
    // same while the cache is in use.
    if (cache.penValue == penValue && cache.penColor == color)
        return true;
    const std::optional<gdi::Pen> pen = mlPen(target.state, penValue, color);
    // The earlier pen stays both selected and remembered, so the cache still matches the context.
    if (!pen)
        return false;
    target.draw.select(*pen);
    cache.penValue = penValue;
    cache.penColor = color;
    return true;
}

bool mlSelectBrush(MlRenderTarget& target, int number, std::uint32_t color, std::uint32_t bkColor)
{
    if (!mlIsBrushNumber(number))
        return false;
    // Patterns paint with the context's colours, which texts change between the objects.
    if (mlIsPatternBrush(number))
        target.draw.setTextColor(mlColor(color));
    // Done before the cache test, because another object may have changed the background colour
    // since this brush was selected.
    mlSelectBkColor(target, bkColor);
    MlDrawCache& cache = target.cache;
    if (cache.brush == number && cache.brushColor == color && cache.brushBkColor == bkColor)
        return true;
    target.draw.select(mlBrush(number, color, bkColor, target.patterns));
    cache.brush = number;
    cache.brushColor = color;
    cache.brushBkColor = bkColor;
    return true;
}

void mlSelectBkMode(MlRenderTarget& target, int mode)
{
    // The system takes no other mode; the one in force stays.
    if ((mode != 1 && mode != 2) || target.cache.bkMode == mode)
        return;
    target.draw.setBkMode(mode == 2 ? gdi::BkMode::Opaque : gdi::BkMode::Transparent);
    target.cache.bkMode = mode;
}

void mlSelectBkColor(MlRenderTarget& target, std::uint32_t color)
{
    if (target.cache.bkColor == color)
        return;
    target.draw.setBkColor(mlColor(color));
    target.cache.bkColor = color;
}
