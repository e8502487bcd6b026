#pragma once

#include "platform/gdi/Font.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QString>

#include <memory>

struct hb_font_t;

namespace gdi {

// The vertical-writing forms of a font's characters. Qt has no way to ask for font features, so
// each character is shaped by HarfBuzz on the font's own tables with the OpenType 'vert' feature
// ('vrt2' for a font that has no 'vert'); a character has a form when the feature changes its glyph.
class VerticalForms {
public:
    // The runs are of the font's face at `pixelSize` when it is above 0, else at the font's own size.
    explicit VerticalForms(const Font& font, qreal pixelSize = 0);
    ~VerticalForms();
    VerticalForms(const VerticalForms&) = delete;
    VerticalForms& operator=(const VerticalForms&) = delete;

    // The glyph of `character` in vertical writing; 0 when the font gives it no form of its own.
    quint32 glyphOf(const QString& character) const;
    // One glyph at the origin of its baseline, in the font at its pixel size.
    QGlyphRun run(quint32 glyph) const;

private:
    struct FontDeleter {
        void operator()(hb_font_t* font) const;
    };

    QRawFont m_raw;
    std::unique_ptr<hb_font_t, FontDeleter> m_font;
    quint32 m_feature = 0;  // the tag of the feature applied; 0 when the font has neither
};

}  // namespace gdi
