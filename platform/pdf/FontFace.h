#pragma once

#include <QByteArray>
#include <QRawFont>

#include <set>

namespace pdf {

class ObjectWriter;

// A face embedded in a PDF: the glyphs its pages used, kept under their own ids (a character code
// of the page is the glyph id), written at the end as a TrueType subset with the widths and the
// map back to the characters, so that the page's text reads back as it was drawn.
class FontFace {
public:
    explicit FontFace(const QRawFont& face);

    void use(quint32 glyph) { m_glyphs.insert(glyph); }
    // How a size of the face draws what the face itself lacks: bold and italic are synthesized,
    // a bold glyph drawn again beside itself, an italic one slanted.
    bool synthesizesBold(const QRawFont& sized) const { return sized.weight() >= QFont::Bold && !m_bold; }
    bool synthesizesItalic(const QRawFont& sized) const { return sized.style() != QFont::StyleNormal && !m_italic; }

    // The Type0 font as object `fontObject` and the objects it refers to.
    void write(ObjectWriter& writer, int fontObject) const;

private:
    QByteArray descriptor(int fontFile, int tagSeed) const;

    QRawFont m_face;
    std::set<quint32> m_glyphs{0};
    QByteArray m_postscriptName;
    bool m_bold = false;
    bool m_italic = false;
    int m_unitsPerEm = 2048;
    int m_xMin = 0, m_yMin = 0, m_xMax = 0, m_yMax = 0;
    int m_ascent = 0;
    int m_descent = 0;  // below the baseline, positive
    int m_lineWidth = 0;
};

}  // namespace pdf
