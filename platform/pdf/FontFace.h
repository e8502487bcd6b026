#pragma once

#include <QByteArray>
#include <QHash>
#include <QRawFont>

#include <vector>

namespace pdf {

class ObjectWriter;

// A face embedded in a PDF: the glyphs its pages used, numbered in the order they were first drawn
// (a character code of the page is that number), written at the end as the subset Qt's PDF writer
// makes of them, so that the pages render exactly as the PDFs the program wrote through it did,
// with its widths and its map back to the characters.
class FontFace {
public:
    // `first` is the size of the face that drew first, whose font engine the subset is made with.
    explicit FontFace(const QRawFont& first);

    // The code of a glyph of the face.
    quint16 code(quint32 glyph);
    // How a size of the face draws what the face itself lacks: bold and italic are synthesized,
    // a bold glyph drawn again beside itself, an italic one slanted.
    bool synthesizesBold(const QRawFont& sized) const { return sized.weight() >= QFont::Bold && !m_bold; }
    bool synthesizesItalic(const QRawFont& sized) const { return sized.style() != QFont::StyleNormal && !m_italic; }

    // Qt's PDF of the glyphs, whose font objects write copies over. It may be made on a thread of
    // its own, while nothing draws with the face.
    QByteArray qtSubset() const;
    // The Type0 font as object `fontObject` and the objects it refers to, from `qtSubset`.
    void write(ObjectWriter& writer, int fontObject, const QByteArray& qtSubset) const;

private:
    QRawFont m_first;
    std::vector<quint32> m_glyphs{0};  // .notdef comes first, as in every subset
    QHash<quint32, quint16> m_codes{{0, 0}};
    bool m_bold = false;
    bool m_italic = false;
};

}  // namespace pdf
