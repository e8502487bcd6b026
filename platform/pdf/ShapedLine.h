#pragma once

#include <QGlyphRun>
#include <QList>

class QFont;
class QString;

namespace pdf {

// A text shaped in one line as a painter shapes it: its glyph runs and the line's ascent.
struct ShapedLine {
    qreal ascent = 0;
    QList<QGlyphRun> runs;
    bool valid = false;
};

ShapedLine shapeLine(const QFont& font, const QString& text);

}  // namespace pdf
