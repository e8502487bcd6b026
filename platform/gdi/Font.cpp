#include "platform/gdi/Font.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// The fonts resolved last, kept with the faces Qt loaded for them: a font selected again and
// again (each page's defaults) is resolved once, not looked up in the font database every time
// after Qt let go of its faces. Kept on the application's thread only, until the application ends.
class ResolvedFonts {
public:
    // An application ended after the fonts (by the destructor of a static of its host) finds
    // nothing to clear.
    ~ResolvedFonts()
    {
        if (m_registered)
            qRemovePostRoutine(&ResolvedFonts::clear);
    }

    static QFont resolved(const Font::Spec& spec)
    {
        // The application's face may change; a font of it is resolved each time.
        const QCoreApplication* application = QCoreApplication::instance();
        if (spec.face.isEmpty() || !application || QThread::currentThread() != application->thread())
            return resolve(spec);
        std::vector<std::pair<Font::Spec, QFont>>& fonts = instance().m_fonts;
        const auto found = std::find_if(fonts.begin(), fonts.end(), [&](const auto& f) { return f.first == spec; });
        if (found != fonts.end()) {
            std::rotate(found, found + 1, fonts.end());
            return fonts.back().second;
        }
        if (!instance().m_registered) {
            qAddPostRoutine(&ResolvedFonts::clear);
            instance().m_registered = true;
        }
        if (fonts.size() == kKept)
            fonts.erase(fonts.begin());
        fonts.emplace_back(spec, resolve(spec));
        return fonts.back().second;
    }

private:
    static constexpr std::size_t kKept = 16;

    static ResolvedFonts& instance()
    {
        static ResolvedFonts fonts;
        return fonts;
    }

    static void clear()
    {
        instance().m_fonts.clear();
        instance().m_registered = false;
    }

    std::vector<std::pair<Font::Spec, QFont>> m_fonts;
    bool m_registered = false;
};

}  // namespace

Font::Font() : Font(Spec{})
{ }

Font::Font(const Spec& spec) : m_spec(spec), m_font(ResolvedFonts::resolved(spec))
{ }

}  // namespace gdi
