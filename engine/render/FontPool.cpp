#include "engine/render/FontPool.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

// A form uses a handful of styles at one size for the printer and one for the screen.
constexpr std::size_t kPooledFonts = 64;

struct PooledFont {
    MlFontKey key;
    MlFontEntry entry;
    gdi::Font::Spec output;
    std::shared_ptr<const MlTextFont> font;
};

class FontPool {
public:
    ~FontPool()
    {
        if (m_registered)
            qRemovePostRoutine(&FontPool::clearPool);
    }

    std::shared_ptr<const MlTextFont> font(const MlFontKey& key, const MlFontEntry& entry, const MlRenderState& state)
    {
        const gdi::Font::Spec output = mlOutputFontSpec(key, entry, state);
        const auto found = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const PooledFont& f) {
            return f.key == key && f.output == output && f.entry == entry;
        });
        if (found != m_fonts.end()) {
            // The last used goes last, so that the pool lets go of the longest unused.
            std::rotate(found, found + 1, m_fonts.end());
            return m_fonts.back().font;
        }
        if (!m_registered) {
            qAddPostRoutine(&FontPool::clearPool);
            m_registered = true;
        }
        if (m_fonts.size() == kPooledFonts)
            m_fonts.erase(m_fonts.begin());
        m_fonts.push_back({key, entry, output, std::make_shared<const MlTextFont>(key, entry, state)});
        return m_fonts.back().font;
    }

    static FontPool& instance()
    {
        static FontPool pool;
        return pool;
    }

private:
    // Fonts outlive neither the application nor its font database.
    static void clearPool()
    {
        FontPool& pool = instance();
        pool.m_fonts.clear();
        pool.m_registered = false;
    }

    std::vector<PooledFont> m_fonts;
    bool m_registered = false;
};

}  // namespace

std::shared_ptr<const MlTextFont> mlPooledFont(const MlFontKey& key, const MlFontEntry& entry,
                                               const MlRenderState& state)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return std::make_shared<const MlTextFont>(key, entry, state);
    return FontPool::instance().font(key, entry, state);
}
