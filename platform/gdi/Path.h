#pragma once

#include <QPainterPath>
#include <QPoint>
#include <QString>

namespace gdi {

class Font;

// A figure built point by point in device pixels, then stroked and/or filled by a device context.
class Path {
public:
    void moveTo(QPoint p) { m_path.moveTo(p); }
    void lineTo(QPoint p) { m_path.lineTo(p); }
    // A cubic Bézier segment from the current point through two control points.
    void bezierTo(QPoint c1, QPoint c2, QPoint end) { m_path.cubicTo(c1, c2, end); }
    void closeFigure() { m_path.closeSubpath(); }
    // The outlines of a text's glyphs, placed as DeviceContext::textOut places the text.
    void addText(QPoint topLeft, const Font& font, const QString& text);
    bool isEmpty() const { return m_path.isEmpty(); }

    const QPainterPath& qpath() const { return m_path; }

private:
    QPainterPath m_path;
};

}  // namespace gdi
