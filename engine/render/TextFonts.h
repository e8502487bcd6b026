#pragma once

#include "engine/render/RenderTarget.h"
#include "engine/text/TextLayout.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/VerticalForms.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class MlForm;
struct MlRenderState;

// The font table entry of a font number; an unnamed face for a number without an entry.
struct MlFontEntry {
    QString face;
    int trueType = 0;
    int pitchFamily = 0;
    int charSet = 0;

    bool operator==(const MlFontEntry&) const = default;
};
MlFontEntry mlFontEntry(const MlForm& form, int fontNumber);
// A face named directly, taken as a TrueType face of the Japanese character set.
MlFontEntry mlNamedFace(const QString& face);
// The two faces that write vertically.
bool mlIsVerticalFace(const QString& face);

// The font requests of a text style: the measuring font at 32 units per tenth of a point and the
// output font at the drawing device's size.
gdi::Font::Spec mlMeasuringFontSpec(const MlFontKey& key, const MlFontEntry& entry);
gdi::Font::Spec mlOutputFontSpec(const MlFontKey& key, const MlFontEntry& entry, const MlRenderState& state);

// The font pair of one text style. It measures with the measuring font and remembers every
// character it measured, with the character's text for drawing.
class MlTextFont : public mltext::CharMeasure {
public:
    // `embeddedFaces`: the output device embeds the faces (a PDF), so the output face is made from
    // the face at another size rather than looked up again.
    MlTextFont(const MlFontKey& key, const MlFontEntry& entry, const MlRenderState& state, bool embeddedFaces = false);

    const MlFontKey& key() const { return m_key; }
    const MlFontEntry& entry() const { return m_entry; }
    bool verticalFace() const { return m_verticalFace; }
    const gdi::Font& measuring() const { return m_measuring; }
    const gdi::Font& output() const { return m_output; }
    const QRawFont& outputFace() const { return m_outputFace; }

    mltext::CharExtent extent(mltext::CharCode code) const override { return measured(code).extent; }
    // The character as the output font draws it.
    const QString& glyph(mltext::CharCode code) const { return measured(code).text; }
    // The character as glyphs of the output font's own face, drawn without shaping it again; null
    // when the face lacks a glyph of it, which drawing it as text takes from a fallback face.
    const QGlyphRun* run(mltext::CharCode code) const;
    // The output font's glyph of the character in vertical writing; 0 for a character that keeps
    // its upright form or a face that does not write vertically.
    quint32 verticalGlyph(mltext::CharCode code) const;
    // The forms of the output font; only a vertical face has them.
    const gdi::VerticalForms* verticalForms() const { return m_verticalForms.get(); }

private:
    struct Measured {
        mltext::CharExtent extent;
        QString text;
        std::optional<quint32> verticalGlyph;  // shaped on first use
        std::optional<std::optional<QGlyphRun>> run;  // looked up on first use
    };
    Measured& measured(mltext::CharCode code) const;
    qreal advanceOf(const QString& text) const;

    MlFontKey m_key;
    MlFontEntry m_entry;
    bool m_verticalFace = false;
    gdi::Font m_measuring;
    gdi::Font m_output;
    QRawFont m_outputFace;
    std::unique_ptr<const gdi::VerticalForms> m_verticalForms;
    gdi::Font m_metricsFont;  // the measuring font at a size the metrics hold
    double m_metricsScale = 1.0;  // from m_metricsFont's extents to the measuring font's
    QFontMetricsF m_metrics;
    // m_metricsFont's face at its size, made from the face at another size: its glyphs' advances
    // are those Qt's shaping measures, without a lookup of the size in the font database.
    QRawFont m_metricsFace;
    int m_cellHeight = 0;
    mutable QHash<mltext::CharCode, Measured> m_measured;
};

// The font pairs of one page walk. A text whose key equals the last one uses the fonts already
// selected; another key selects its pair, taken once per page from the pool and kept for the
// texts that follow.
class MlTextFonts {
public:
    const MlTextFont& select(MlRenderTarget& target, const MlFontKey& key);

private:
    std::vector<std::shared_ptr<const MlTextFont>> m_fonts;
    const MlTextFont* m_current = nullptr;
};

// The fonts of the target's cache, made on first use.
MlTextFonts& mlTextFonts(MlRenderTarget& target);
