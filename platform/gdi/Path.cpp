/*
 * Adds text as glyph outlines, built at the origin and then rotated about it before being moved to
 * the given point.
 */
#include "platform/gdi/Path.h"

#include "platform/gdi/Font.h"

#include <QFontMetricsF>
#include <QTransform>

namespace gdi {

void Path::addText(QPoint topLeft, const Font& font, const QString& text)
{
    QPainterPath glyphs;
    glyphs.addText(QPointF(0, QFontMetricsF(font.qfont()).ascent()), font.qfont(), text);
    QTransform placement;
    placement.translate(topLeft.x(), topLeft.y());
    // Qt's positive angles turn clockwise on a y-down device, hence the minus: 900 becomes -90
    // degrees.
    placement.rotate(-font.spec().escapement / 10.0);
    m_path.addPath(placement.map(glyphs));
}

}  // namespace gdi
