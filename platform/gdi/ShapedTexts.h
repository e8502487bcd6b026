#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

class QFont;

namespace gdi {

// Texts shaped as a painter shapes them, in one line, kept by font and text: a document draws
// the same few characters again and again.
class ShapedTexts {
public:
    struct Shaped {
        qreal ascent = 0;  // of the line
        QList<QGlyphRun> runs;
    };

    const Shaped& of(const QFont& font, const QString& text);

private:
    QHash<QString, Shaped> m_shaped;
};

}  // namespace gdi
