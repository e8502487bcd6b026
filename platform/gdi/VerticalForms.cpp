#include "platform/gdi/VerticalForms.h"

#include <QByteArray>
#include <QList>
#include <QPointF>

#include <hb-ot.h>
#include <hb.h>

#include <array>
#include <vector>

namespace gdi {
namespace {

constexpr hb_tag_t kVert = HB_TAG('v', 'e', 'r', 't');
constexpr hb_tag_t kVrt2 = HB_TAG('v', 'r', 't', '2');

// HarfBuzz asks for the font's tables one by one; Qt hands them out as copies, which the blob
// keeps until HarfBuzz lets go of it.
hb_blob_t* referenceTable(hb_face_t*, hb_tag_t tag, void* userData)
{
    if (tag == 0)
        return nullptr;  // the whole font file, which only subsetting asks for
    const std::array<char, 5> name{char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), '\0'};
    auto* table = new QByteArray(static_cast<const QRawFont*>(userData)->fontTable(name.data()));
    if (table->isEmpty()) {
        delete table;
        return nullptr;
    }
    return hb_blob_create(table->constData(), static_cast<unsigned>(table->size()), HB_MEMORY_MODE_READONLY, table,
                          [](void* data) { delete static_cast<QByteArray*>(data); });
}

bool hasSubstitution(hb_face_t* face, hb_tag_t feature)
{
    std::array<hb_tag_t, 64> tags{};
    unsigned start = 0;
    for (;;) {
        unsigned count = unsigned(tags.size());
        hb_ot_layout_table_get_feature_tags(face, HB_OT_TAG_GSUB, start, &count, tags.data());
        for (unsigned i = 0; i < count; ++i)
            if (tags[i] == feature)
                return true;
        if (count < tags.size())
            return false;
        start += count;
    }
}

struct BufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

// The glyphs of a text with the feature on or off; Japanese, so that a font's Japanese forms apply
// the same way to both. The feature is asked for by name, so the text is shaped left to right:
// the same substitution, without the vertical origins that HarfBuzz would take from the outlines.
std::vector<hb_codepoint_t> shaped(hb_font_t* font, const QString& text, hb_tag_t feature, bool on)
{
    const std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
    hb_buffer_add_utf16(buffer.get(), reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), 0,
                        int(text.size()));
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer.get(), hb_language_from_string("ja", -1));
    hb_buffer_guess_segment_properties(buffer.get());
    const hb_feature_t request{feature, on ? 1u : 0u, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(font, buffer.get(), &request, 1);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    std::vector<hb_codepoint_t> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back(infos[i].codepoint);
    return glyphs;
}

}  // namespace

void VerticalForms::FontDeleter::operator()(hb_font_t* font) const
{
    hb_font_destroy(font);
}

// The font's own face, not a fallback for some script: a character it lacks keeps to the text path.
VerticalForms::VerticalForms(const Font& font, qreal pixelSize) : m_raw(QRawFont::fromFont(font.qfont()))
{
    if (!m_raw.isValid())
        return;
    if (pixelSize > 0)
        m_raw.setPixelSize(pixelSize);
    hb_face_t* face = hb_face_create_for_tables(referenceTable, new QRawFont(m_raw),
                                                [](void* data) { delete static_cast<QRawFont*>(data); });
    if (hasSubstitution(face, kVert))
        m_feature = kVert;
    else if (hasSubstitution(face, kVrt2))
        m_feature = kVrt2;
    m_font.reset(hb_font_create(face));
    hb_face_destroy(face);
}

VerticalForms::~VerticalForms() = default;

quint32 VerticalForms::glyphOf(const QString& character) const
{
    if (m_feature == 0 || character.isEmpty())
        return 0;
    const std::vector<hb_codepoint_t> vertical = shaped(m_font.get(), character, m_feature, true);
    if (vertical.size() != 1 || vertical.front() == 0)
        return 0;
    const std::vector<hb_codepoint_t> upright = shaped(m_font.get(), character, m_feature, false);
    return upright == vertical ? 0 : vertical.front();
}

QGlyphRun VerticalForms::run(quint32 glyph) const
{
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setGlyphIndexes(QList<quint32>{glyph});
    run.setPositions(QList<QPointF>{QPointF(0, 0)});
    return run;
}

}  // namespace gdi
