#pragma once

#include <QColor>
#include <QPen>

#include <optional>

namespace gdi {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

// A pen: style, width in device pixels (0 and 1 both draw one pixel) and colour.
// A pattern style draws one pixel wide whatever the width, as printers and screens do.
class Pen {
public:
    Pen() = default;  // one pixel, solid, black
    Pen(PenStyle style, int width, const QColor& color);
    static Pen null();

    PenStyle style() const { return m_style; }
    int width() const { return m_width; }
    const QColor& color() const { return m_color; }
    bool isNull() const { return m_style == PenStyle::Null; }

    // The pen as drawn: one-pixel pens leave out the end point of a line, wider ones are round.
    QPen toQPen() const;
    // The pattern style whose dashes toQPen gives, for a device that knows the styles by name.
    static std::optional<PenStyle> styleOfDashes(const QList<qreal>& dashes);

    bool operator==(const Pen&) const = default;

private:
    PenStyle m_style = PenStyle::Solid;
    int m_width = 1;
    QColor m_color = Qt::black;
};

}  // namespace gdi
