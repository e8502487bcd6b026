#pragma once

#include <QBrush>
#include <QColor>

#include <array>
#include <cstdint>
#include <optional>

namespace gdi {

// Hatches of 8 × 8 device pixels, named by the lines they draw.
enum class Hatch {
    Horizontal,
    Vertical,
    DiagonalDown,  // "\": falling from top left to bottom right (rising to the left)
    DiagonalUp,  // "/": rising from bottom left to top right
    Cross,
    DiagonalCross,
};

// The stock brushes of the platform; the greys are 0x40, 0x80 and 0xC0.
enum class StockBrush { White, LightGrey, Grey, DarkGrey, Black, Hollow };

// Rows of an 8 × 8 monochrome pattern from the top; the most significant bit is the leftmost pixel.
using PatternRows = std::array<std::uint8_t, 8>;

// A brush. Solid and hatch brushes carry their colour; a hatch leaves its gaps to the context's
// background (filled with the background colour when the background mode is opaque). A pattern
// brush takes its colours from the context when it fills: 0 bits in the text colour, 1 bits in
// the background colour. Patterns and hatches are aligned to the device origin.
class Brush {
public:
    enum class Kind { Solid, Hollow, Hatch, Pattern };

    Brush() = default;  // solid white
    static Brush solid(const QColor& color);
    static Brush hollow();
    static Brush stock(StockBrush which);
    static Brush hatch(Hatch style, const QColor& color);
    static Brush pattern(const PatternRows& rows);

    Kind kind() const { return m_kind; }
    const QColor& color() const { return m_color; }
    Hatch hatchStyle() const { return m_hatch; }
    const PatternRows& rows() const { return m_rows; }
    bool isHollow() const { return m_kind == Kind::Hollow; }

    // The brush as it fills on a context with these colours and background mode.
    QBrush toQBrush(const QColor& textColor, const QColor& bkColor, bool opaque) const;
    // The hatch whose lines are the set bits of the rows, for a device that knows hatches by name.
    static std::optional<Hatch> hatchOfRows(const PatternRows& rows);

    bool operator==(const Brush&) const = default;

private:
    Kind m_kind = Kind::Solid;
    QColor m_color = Qt::white;
    Hatch m_hatch = Hatch::Horizontal;
    PatternRows m_rows{};
};

}  // namespace gdi
