#include "engine/render/TextFonts.h"

#include "engine/forms/Form.h"
#include "engine/forms/FormLayout.h"
#include "engine/forms/Record.h"
#include "engine/render/FontPool.h"
#include "engine/render/RenderState.h"
#include "platform/fonts/Fonts.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/sjis/Sjis.h"

#include <algorithm>
#include <cmath>

namespace {

using mlform::fieldOffset;
using mlform::kFontFields;

constexpr int kFontTrueType = fieldOffset(kFontFields, "trueType");
constexpr int kFontNameLength = fieldOffset(kFontFields, "nameLength");
constexpr int kFontName = fieldOffset(kFontFields, "name");
constexpr int kFontPitchFamily = fieldOffset(kFontFields, "pitchFamily");
constexpr int kFontCharSet = fieldOffset(kFontFields, "charSet");
constexpr int kFontNameRoom = 34;
constexpr int kShiftJisCharSet = 128;
constexpr int kTrueTypePitchBit = 4;
// Pairs kept per page: a race form's page alternates between some forty text styles.
constexpr std::size_t kKeptFonts = 64;
// The measuring font is 32 pixels per tenth of a point: from about 50 points on, its ascent and
// descent pass the range of the font engine's fixed-point metrics and come out negative. Texts are
// measured at no more than this cell height and their extents scaled, as unhinted outlines scale.
constexpr int kMaxMeasuredCell = 8192;

// Takes half the cell height as the full width of a character, so height 3360 at 50 percent gives
// 840. Character sets other than Shift-JIS get 0 at 100 percent, which leaves the width to the
// face itself in a GDI font request.
int widthOf(int height, int widthPercent, int charSet)
{
    const int width = int(std::int64_t(height) / 2 * widthPercent / 100);
    if (charSet == kShiftJisCharSet)
        return width;
    return widthPercent == 100 ? 0 : width;
}

// A height is the cell of the faces forms name, which is their em: a face that stands in for one
// of them is given the em (a negative height), so that a text has the size its form gives it.
gdi::Font::Spec baseSpec(const MlFontKey& key, const MlFontEntry& entry, int height)
{
    gdi::Font::Spec spec;
    spec.face = entry.face;
    spec.height = fonts::sizedByEm(entry.face) ? -height : height;
    spec.width = widthOf(height, key.widthPercent, entry.charSet);
    spec.escapement = key.angle * 10;
    spec.weight = key.bold ? 700 : 400;
    spec.italic = key.italic;
    return spec;
}

// The em of a face sized by its em on the drawing device, in fractions of a pixel: whole pixels
// would take up to a pixel off the size (4.8 points for 5 at 300 dpi). 0 for any other face.
qreal outputEmPixels(const MlFontKey& key, const MlFontEntry& entry, const MlRenderState& state)
{
    const int pixelSize = state.binding.drawPixelSize;
    if (!fonts::sizedByEm(entry.face) || pixelSize <= 0)
        return 0;
    return qreal(state.scale) * key.size * 2 / pixelSize;
}

QRawFont outputFaceOf(const gdi::Font& output, qreal emPixels, bool embeddedFaces)
{
    if (embeddedFaces)
        return mlFaceAtSize(output.qfont(), emPixels > 0 ? emPixels : output.qfont().pixelSize());
    QRawFont face = QRawFont::fromFont(output.qfont());
    if (face.isValid() && emPixels > 0)
        face.setPixelSize(emPixels);
    return face;
}

}  // namespace

MlFontEntry mlFontEntry(const MlForm& form, int fontNumber)
{
    MlFontEntry entry;
    if (fontNumber < 0 || fontNumber >= form.fontCount())
        return entry;
    const QByteArray& bytes = form.fonts()[std::size_t(fontNumber)];
    const MlRecord record(bytes.constData(), int(bytes.size()));
    // Clamping the stored length to 0..34 keeps the read within the name's room; a negative length
    // gives an empty name.
    const int length = std::clamp<int>(record.i16(kFontNameLength), 0, kFontNameRoom);
    entry.face = sjis::toUnicode(record.bytes(kFontName, length));
    entry.trueType = record.i16(kFontTrueType);
    entry.pitchFamily = record.u8(kFontPitchFamily) | (entry.trueType != 0 ? kTrueTypePitchBit : 0);
    entry.charSet = record.u8(kFontCharSet);
    return entry;
}

MlFontEntry mlNamedFace(const QString& face)
{
    MlFontEntry entry;
    entry.face = face;
    entry.trueType = 1;
    entry.pitchFamily = kTrueTypePitchBit;
    entry.charSet = kShiftJisCharSet;
    return entry;
}

bool mlIsVerticalFace(const QString& face)
{
    // An exact comparison: another face with a leading @ does not count as vertical and gets no
    // VerticalForms.
    return face == u"@ＭＳ 明朝" || face == u"@ＭＳ ゴシック";
}

gdi::Font::Spec mlMeasuringFontSpec(const MlFontKey& key, const MlFontEntry& entry)
{
    return baseSpec(key, entry, int(mltext::kUnitsPerSizeStep) * key.size);
}

gdi::Font::Spec mlOutputFontSpec(const MlFontKey& key, const MlFontEntry& entry, const MlRenderState& state)
{
    const int pixelSize = state.binding.drawPixelSize;
    const int height = pixelSize > 0 ? int(std::int64_t(state.scale) * key.size * 2 / pixelSize) : 0;
    gdi::Font::Spec spec = baseSpec(key, entry, height);
    // Drawn at its exact em, a face at its own width keeps it: half of a whole number of pixels
    // would narrow it by up to a pixel in every character.
    if (fonts::sizedByEm(entry.face) && key.widthPercent == 100)
        spec.width = 0;
    return spec;
}

MlTextFont::MlTextFont(const MlFontKey& key, const MlFontEntry& entry, const MlRenderState& state, bool embeddedFaces)
    : m_key(key), m_entry(entry), m_verticalFace(mlIsVerticalFace(entry.face)),
      m_measuring(mlMeasuringFontSpec(key, entry)), m_output(mlOutputFontSpec(key, entry, state)),
      m_outputFace(outputFaceOf(m_output, outputEmPixels(key, entry, state), embeddedFaces)),
      m_verticalForms(m_verticalFace
                          ? std::make_unique<const gdi::VerticalForms>(m_output, outputEmPixels(key, entry, state))
                          : nullptr),
      m_metricsFont(baseSpec(
          key, entry, std::clamp(int(mltext::kUnitsPerSizeStep) * key.size, -kMaxMeasuredCell, kMaxMeasuredCell))),
      m_metricsScale(
          m_metricsFont.spec().height == 0 ? 1.0 : double(m_measuring.spec().height) / m_metricsFont.spec().height),
      m_metrics(m_metricsFont.qfont()),
      m_metricsFace(mlFaceAtSize(m_metricsFont.qfont(), m_metricsFont.qfont().pixelSize())),
      m_cellHeight(fonts::sizedByEm(entry.face)
                       ? std::abs(m_measuring.spec().height)
                       : int(std::lround((m_metrics.ascent() + m_metrics.descent()) * m_metricsScale)))
{ }

const QGlyphRun* MlTextFont::run(mltext::CharCode code) const
{
    // The outer optional tells whether the lookup was done, the inner one whether it succeeded, so
    // a failure is remembered too. The returned pointer leads into m_measured, where inserting
    // another character may move the entry: use it before measuring a new code.
    Measured& m = measured(code);
    if (!m.run) {
        const QList<quint32> glyphs = m_outputFace.isValid() ? m_outputFace.glyphIndexesForString(m.text)
                                                             : QList<quint32>{};
        // Glyph index 0 stands for a missing glyph; a single one rejects the whole character.
        if (glyphs.isEmpty() || glyphs.contains(0u)) {
            m.run.emplace();
        } else {
            QList<QPointF> positions;
            QPointF pen;
            // A glyph starts where the advances before it end: advances of 10 and 12 give
            // positions 0 and 10.
            for (const QPointF& advance : m_outputFace.advancesForGlyphIndexes(glyphs)) {
                positions.append(pen);
                pen += advance;
            }
            QGlyphRun glyphRun;
            glyphRun.setRawFont(m_outputFace);
            glyphRun.setGlyphIndexes(glyphs);
            glyphRun.setPositions(positions);
            m.run.emplace(std::move(glyphRun));
        }
    }
    return *m.run ? &**m.run : nullptr;
}

quint32 MlTextFont::verticalGlyph(mltext::CharCode code) const
{
    if (!m_verticalForms)
        return 0;
    Measured& m = measured(code);
    if (!m.verticalGlyph)
        m.verticalGlyph = m_verticalForms->glyphOf(m.text);
    return *m.verticalGlyph;
}

qreal MlTextFont::advanceOf(const QString& text) const
{
    // A character the face has measures by its glyph; any other (a control character, one a
    // fallback face draws) as Qt's shaping measures it.
    const QList<quint32> glyphs = m_metricsFace.isValid() ? m_metricsFace.glyphIndexesForString(text)
                                                          : QList<quint32>{};
    if (glyphs.isEmpty() || glyphs.contains(0u))
        return m_metrics.horizontalAdvance(text);
    qreal advance = 0;
    for (const QPointF& step : m_metricsFace.advancesForGlyphIndexes(glyphs))
        advance += step.x();
    return advance;
}

MlTextFont::Measured& MlTextFont::measured(mltext::CharCode code) const
{
    const auto found = m_measured.find(code);
    if (found != m_measured.end())
        return *found;
    const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
    const QByteArrayView view = code > 0xFF ? QByteArrayView(bytes, 2) : QByteArrayView(bytes + 1, 1);
    Measured m;
    m.text = sjis::toUnicode(view);
    m.extent = {int(std::lround(advanceOf(m.text) * m_metricsScale)), m_cellHeight};
    return *m_measured.insert(code, std::move(m));
}

const MlTextFont& MlTextFonts::select(MlRenderTarget& target, const MlFontKey& key)
{
    MlDrawCache& cache = target.cache;
    if (m_current && cache.fontKeyValid && cache.fontKey == key)
        return *m_current;
    auto found = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const auto& f) { return f->key() == key; });
    if (found == m_fonts.end()) {
        if (m_fonts.size() == kKeptFonts)
            m_fonts.erase(m_fonts.begin());
        const MlFontEntry entry = key.face.isEmpty() ? mlFontEntry(target.form, key.fontNumber) : mlNamedFace(key.face);
        m_fonts.push_back(mlPooledFont(key, entry, target.state, target.draw.embedsFaces()));
        found = m_fonts.end() - 1;
    }
    m_current = found->get();
    target.reference.select(m_current->measuring());
    target.draw.select(m_current->output());
    cache.fontKey = key;
    cache.fontKeyValid = true;
    return *m_current;
}

MlTextFonts& mlTextFonts(MlRenderTarget& target)
{
    if (!target.cache.textFonts)
        target.cache.textFonts = std::make_shared<MlTextFonts>();
    return *target.cache.textFonts;
}
