#pragma once

#include <QImage>

#include <array>

// The 28 monochrome 8 x 8 bitmaps of the brush patterns 12 to 39, owned by one instance.
// A 0 bit takes the brush's text colour, a 1 bit its background colour.
class MlPatternBitmaps {
public:
    static constexpr int kFirst = 12;
    static constexpr int kCount = 28;

    MlPatternBitmaps();

    // The bitmap of brush number 12 to 39; null for any other number.
    const QImage* bitmap(int brush) const;

private:
    std::array<QImage, kCount> m_bitmaps;
};
