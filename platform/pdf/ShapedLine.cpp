/*
 * Lays out a text with QTextLayout, taking just one line from it; without a valid line the result
 * stays marked invalid.
 */
#include "platform/pdf/ShapedLine.h"

#include <QFont>
#include <QTextLayout>
#include <QTextLine>

namespace pdf {

ShapedLine shapeLine(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    return {line.ascent(), layout.glyphRuns(), true};
}

}  // namespace pdf
