#pragma once

#include <QFont>
#include <QString>

namespace gdi {

// A font as a device context draws with it, sized in device pixels.
//  height > 0: the cell height (ascent + descent); height < 0: the character (em) height;
//  height 0: 12 pixels of cell height.
//  width > 0: the average character width, taken as half the em (the width of a half-width
//  character in the Japanese faces); the face is stretched to it. width 0: the face's own width.
//  escapement: the angle of the baseline, tenths of a degree counter-clockwise.
//  weight: 100 to 900, 400 normal, 700 bold.
// A face named with a leading "@" is the vertical-writing variant of the face: it draws with
// the face itself and tells so by isVertical; turning its glyphs is left to the caller.
class Font {
public:
    struct Spec {
        QString face;
        int height = 0;
        int width = 0;
        int escapement = 0;
        int weight = 400;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;

        bool operator==(const Spec&) const = default;
    };

    Font();  // the application's default face, 12 pixels
    explicit Font(const Spec& spec);

    const Spec& spec() const { return m_spec; }
    bool isVertical() const { return m_spec.face.startsWith(QLatin1Char('@')); }
    // The Qt font of that size (pixel size and stretch resolved); the escapement is not part of it.
    const QFont& qfont() const { return m_font; }

    bool operator==(const Font& other) const { return m_spec == other.m_spec; }

private:
    Spec m_spec;
    QFont m_font;
};

}  // namespace gdi
