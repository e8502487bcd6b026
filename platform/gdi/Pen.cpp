/*
 * Turns a pen into the QPen that draws it, and finds the style again from a QPen's dashes. Both
 * directions use one table whose rows follow PenStyle from Dash to DashDotDot, so the table and
 * the enum must keep the same order.
 */
#include "platform/gdi/Pen.h"

#include <QList>

#include <algorithm>
#include <array>

namespace gdi {
namespace {

// Dash patterns of one-pixel pens, in pixels: on, off, on, off ...
const std::array<QList<qreal>, 4>& dashTable()
{
    static const std::array<QList<qreal>, 4> table{{
        {18, 6},
        {3, 3},
        {9, 6, 3, 6},
        {9, 3, 3, 3, 3, 3},
    }};
    return table;
}

const QList<qreal>& dashesOf(PenStyle style)
{
    // Dot is 2 and Dash is 1, so Dot takes row 1, {3, 3}. Solid and Null have no row, and at()
    // throws for them.
    return dashTable().at(static_cast<std::size_t>(style) - static_cast<std::size_t>(PenStyle::Dash));
}

}  // namespace

Pen::Pen(PenStyle style, int width, const QColor& color) : m_style(style), m_width(std::max(width, 0)), m_color(color)
{ }

Pen Pen::null()
{
    return Pen(PenStyle::Null, 0, Qt::black);
}

std::optional<PenStyle> Pen::styleOfDashes(const QList<qreal>& dashes)
{
    const auto& table = dashTable();
    const auto found = std::find(table.begin(), table.end(), dashes);
    if (found == table.end())
        return std::nullopt;
    return static_cast<PenStyle>(static_cast<int>(PenStyle::Dash) + int(found - table.begin()));
}

QPen Pen::toQPen() const
{
    if (m_style == PenStyle::Null)
        return QPen(Qt::NoPen);
    const bool patterned = m_style != PenStyle::Solid;
    // Qt measures dashes in pen widths, so the table's numbers are pixels only at width 1.
    const int width = patterned ? 1 : std::max(m_width, 1);
    QPen pen(m_color, width);
    if (width == 1) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    if (patterned)
        pen.setDashPattern(dashesOf(m_style));
    return pen;
}

}  // namespace gdi
