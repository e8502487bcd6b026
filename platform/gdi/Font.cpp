/*
 * Resolves a font description into a QFont once, at construction, so a Font never recomputes it.
 * The steps in resolve depend on their order. The face and style come first because the cell
 * height is measured with them, and the stretch comes last because it is a ratio to the final
 * pixel size.
 */
#include "platform/gdi/Font.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace gdi {
namespace {

constexpr int kDefaultCellHeight = 12;
// Far beyond any page, and small enough that the arithmetic below stays exact.
constexpr int kMaxPixels = 1 << 20;

QFont::Weight qtWeight(int weight)
{
    return static_cast<QFont::Weight>(std::clamp(weight, 1, 1000));
}

QFont resolve(const Font::Spec& spec)
{
    const QString family = spec.face.startsWith(QLatin1Char('@')) ? spec.face.mid(1) : spec.face;
    QFont font = family.isEmpty() ? QGuiApplication::font() : QFont(family);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setWeight(qtWeight(spec.weight));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);

    // Clamped before std::abs, which would overflow on the lowest int.
    const int cell = std::clamp(spec.height == 0 ? kDefaultCellHeight : spec.height, -kMaxPixels, kMaxPixels);
    font.setPixelSize(std::max(std::abs(cell), 1));
    // Measured at `cell` pixels, then scaled: a cell of 20 that measures 25 gives 20 * 20 / 25 =
    // 16.
    if (cell > 0) {
        const QFontMetricsF metrics(font);
        const qreal natural = metrics.ascent() + metrics.descent();
        if (natural > 0)
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(qreal(cell) * cell / natural))));
    }
    // At 16 pixels half the em is 8, so a width of 10 stretches to 125 percent.
    if (spec.width > 0) {
        const qreal halfEm = font.pixelSize() / 2.0;
        font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * spec.width / halfEm)), 1, 4000));
    }
    return font;
}

}  // namespace

Font::Font() : Font(Spec{})
{ }

Font::Font(const Spec& spec) : m_spec(spec), m_font(resolve(spec))
{ }

}  // namespace gdi
