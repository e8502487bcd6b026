#pragma once

#include "platform/pdf/ShapedLine.h"

#include <QHash>
#include <QString>

class QFont;

namespace gdi {

// Texts shaped as a painter shapes them, in one line, kept by font and text: a document draws
// the same few characters again and again.
class ShapedTexts {
public:
    using Shaped = pdf::ShapedLine;

    const Shaped& of(const QFont& font, const QString& text);

private:
    QHash<QString, Shaped> m_shaped;
};

}  // namespace gdi
