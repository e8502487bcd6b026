/*
 * Builds brush values and turns them into QBrush objects when they are about to fill. The
 * factories only record a kind and the members it needs; the 8 × 8 tile is drawn in toQBrush,
 * because its colours can depend on the context. One table of hatch rows, indexed by the Hatch
 * value, serves both the drawing and the search back from rows to a hatch.
 */
#include "platform/gdi/Brush.h"

#include <QImage>

#include <algorithm>

namespace gdi {
namespace {

// The hatches as patterns whose 1 bits are the lines, in the order of Hatch.
const std::array<PatternRows, 6>& hatchTable()
{
    static const std::array<PatternRows, 6> table{{
        {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // Horizontal
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // Vertical
        {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // DiagonalDown
        {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // DiagonalUp
        {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // Cross
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // DiagonalCross
    }};
    return table;
}

const PatternRows& hatchRows(Hatch style)
{
    return hatchTable().at(static_cast<std::size_t>(style));
}

struct StockEntry {
    StockBrush which;
    QRgb rgb;
};

// The values have no alpha part; QColor::fromRgb ignores it and makes the colours opaque.
constexpr std::array<StockEntry, 5> kStockColours{{
    {StockBrush::White, 0xFFFFFF},
    {StockBrush::LightGrey, 0xC0C0C0},
    {StockBrush::Grey, 0x808080},
    {StockBrush::DarkGrey, 0x404040},
    {StockBrush::Black, 0x000000},
}};

// An 8 × 8 tile: set bits in `on`, clear bits in `off`.
QImage tile(const PatternRows& rows, const QColor& on, const QColor& off)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Bit 7 is x = 0: a row of 0x40 sets only x = 1, as 0x40 >> 6 is 1.
            const bool set = (rows[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
            image.setPixelColor(x, y, set ? on : off);
        }
    }
    return image;
}

}  // namespace

std::optional<Hatch> Brush::hatchOfRows(const PatternRows& rows)
{
    const auto& table = hatchTable();
    const auto found = std::find(table.begin(), table.end(), rows);
    if (found == table.end())
        return std::nullopt;
    // The position in the table is the enum value, so both must keep the same order: rows found at
    // index 3 are DiagonalUp. Only an exact match counts; a horizontal line in the second row is
    // no hatch.
    return static_cast<Hatch>(found - table.begin());
}

Brush Brush::solid(const QColor& color)
{
    Brush b;
    b.m_color = color;
    return b;
}

Brush Brush::hollow()
{
    Brush b;
    b.m_kind = Kind::Hollow;
    return b;
}

Brush Brush::stock(StockBrush which)
{
    // Hollow has no colour and so no entry in the table below.
    if (which == StockBrush::Hollow)
        return hollow();
    for (const StockEntry& e : kStockColours) {
        if (e.which == which)
            return solid(QColor::fromRgb(e.rgb));
    }
    return solid(Qt::white);
}

Brush Brush::hatch(Hatch style, const QColor& color)
{
    Brush b;
    b.m_kind = Kind::Hatch;
    b.m_hatch = style;
    b.m_color = color;
    return b;
}

Brush Brush::pattern(const PatternRows& rows)
{
    Brush b;
    b.m_kind = Kind::Pattern;
    b.m_rows = rows;
    return b;
}

QBrush Brush::toQBrush(const QColor& textColor, const QColor& bkColor, bool opaque) const
{
    switch (m_kind) {
    case Kind::Solid:
        return QBrush(m_color);
    case Kind::Hollow:
        return QBrush(Qt::NoBrush);
    case Kind::Hatch:
        return QBrush(tile(hatchRows(m_hatch), m_color, opaque ? bkColor : QColor(Qt::transparent)));
    case Kind::Pattern:
        // The colours go in the other way round than for a hatch: with black text on white, a row
        // of 0xF0 gives four white pixels, then four black. The background mode plays no part.
        return QBrush(tile(m_rows, bkColor, textColor));
    }
    return QBrush(Qt::NoBrush);
}

}  // namespace gdi
