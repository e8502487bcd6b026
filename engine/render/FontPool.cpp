/*
 * Hands out text fonts and raw faces, reusing earlier ones for calls on the application's thread.
 * Calls from other threads, or without an application object, get a newly made font that is not
 * kept, so the pool works without a lock. The pool is a single static object. Its first entry
 * registers a post routine that empties it when the application ends.
 */
#include "engine/render/FontPool.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

// A form uses a handful of styles at one size for the printer and one for the screen.
constexpr std::size_t kPooledFonts = 64;

// A pooled font with the values it was made from. The lookup compares all four, so a new input
// that affects the font must be added here and to the comparison.
struct PooledFont {
    MlFontKey key;
    MlFontEntry entry;
    gdi::Font::Spec output;
    bool embeddedFaces = false;
    // Shared with the callers: a font dropped from the pool lives on while a page still holds it.
    std::shared_ptr<const MlTextFont> font;
};

// What makes a face other than its size.
struct FaceKey {
    QString family;
    int weight = 0;
    QFont::Style style = QFont::StyleNormal;
    int stretch = 0;
    QFont::HintingPreference hinting = QFont::PreferDefaultHinting;
    QFont::StyleStrategy strategy = QFont::PreferDefault;
    bool operator==(const FaceKey&) const = default;
};

// The size is left out of the key, so requests for one face at 10 and at 20 pixels find the same
// entry.
FaceKey faceKeyOf(const QFont& font)
{
    return {font.family(), font.weight(), font.style(), font.stretch(), font.hintingPreference(), font.styleStrategy()};
}

class FontPool {
public:
    // A post routine still registered would reach a destroyed pool, so it is withdrawn first.
    ~FontPool()
    {
        if (m_registered)
            qRemovePostRoutine(&FontPool::clearPool);
    }

    std::shared_ptr<const MlTextFont> font(const MlFontKey& key, const MlFontEntry& entry, const MlRenderState& state,
                                           bool embeddedFaces)
    {
        // The render state takes part in the lookup only through this spec: two states that yield
        // the same output spec share a font.
        const gdi::Font::Spec output = mlOutputFontSpec(key, entry, state);
        const auto found = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const PooledFont& f) {
            return f.key == key && f.output == output && f.entry == entry && f.embeddedFaces == embeddedFaces;
        });
        if (found != m_fonts.end()) {
            // The last used goes last, so that the pool lets go of the longest unused.
            std::rotate(found, found + 1, m_fonts.end());
            return m_fonts.back().font;
        }
        registerClearing();
        // Hits move to the end and new fonts are appended there, so the front is the one unused
        // for longest.
        if (m_fonts.size() == kPooledFonts)
            m_fonts.erase(m_fonts.begin());
        m_fonts.push_back(
            {key, entry, output, embeddedFaces, std::make_shared<const MlTextFont>(key, entry, state, embeddedFaces)});
        return m_fonts.back().font;
    }

    QRawFont face(const QFont& font, qreal pixelSize)
    {
        const FaceKey key = faceKeyOf(font);
        auto found = std::find_if(m_faces.begin(), m_faces.end(), [&](const auto& f) { return f.first == key; });
        if (found == m_faces.end()) {
            registerClearing();
            m_faces.emplace_back(key, QRawFont::fromFont(font));
            found = m_faces.end() - 1;
        }
        // The size is set on this copy; the stored face keeps the size it was first made at.
        QRawFont face = found->second;
        if (face.isValid() && pixelSize > 0 && face.pixelSize() != pixelSize)
            face.setPixelSize(pixelSize);
        return face;
    }

    static FontPool& instance()
    {
        static FontPool pool;
        return pool;
    }

private:
    void registerClearing()
    {
        if (!m_registered) {
            qAddPostRoutine(&FontPool::clearPool);
            m_registered = true;
        }
    }

    // Fonts outlive neither the application nor its font database.
    static void clearPool()
    {
        FontPool& pool = instance();
        pool.m_fonts.clear();
        pool.m_faces.clear();
        // Clearing the flag lets a pool that is filled again register its clearing anew.
        pool.m_registered = false;
    }

    std::vector<PooledFont> m_fonts;
    std::vector<std::pair<FaceKey, QRawFont>> m_faces;
    bool m_registered = false;
};

}  // namespace

namespace {

bool onApplicationThread()
{
    // Without an application object there is nothing to trigger the clearing, so this returns
    // false and the callers bypass the pool.
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

}  // namespace

std::shared_ptr<const MlTextFont> mlPooledFont(const MlFontKey& key, const MlFontEntry& entry,
                                               const MlRenderState& state, bool embeddedFaces)
{
    if (!onApplicationThread())
        return std::make_shared<const MlTextFont>(key, entry, state, embeddedFaces);
    return FontPool::instance().font(key, entry, state, embeddedFaces);
}

QRawFont mlFaceAtSize(const QFont& font, qreal pixelSize)
{
    if (!onApplicationThread()) {
        QRawFont face = QRawFont::fromFont(font);
        if (face.isValid() && pixelSize > 0)
            face.setPixelSize(pixelSize);
        return face;
    }
    return FontPool::instance().face(font, pixelSize);
}
