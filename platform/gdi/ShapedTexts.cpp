#include "platform/gdi/ShapedTexts.h"

#include <QFont>

namespace gdi {
namespace {

// Far more than the characters of a document's vertical forms.
constexpr qsizetype kKeptTexts = 4096;

}  // namespace

const ShapedTexts::Shaped& ShapedTexts::of(const QFont& font, const QString& text)
{
    const QString key = font.key() + QChar(0) + text;
    const auto found = m_shaped.constFind(key);
    if (found != m_shaped.cend())
        return *found;
    if (m_shaped.size() >= kKeptTexts)
        m_shaped.clear();
    return *m_shaped.insert(key, pdf::shapeLine(font, text));
}

}  // namespace gdi
