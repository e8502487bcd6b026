/*
 * Computes how far a turned glyph's top left must move, from the cell's half size, the angle and
 * the character's byte width.
 */
#include "engine/text/GlyphTurn.h"

#include <cmath>
#include <numbers>

namespace mltext {
namespace {

struct TurnConstants {
    int lowBound;
    int highBound;
    int nearDiagonal;
    int farDiagonal;
};

constexpr TurnConstants kSingleByte{1464, 3264, 563, 2363};
constexpr TurnConstants kDoubleByte{1270, 3070, 369, 2169};

double radians(int tenths)
{
    return tenths / 10.0 * std::numbers::pi / 180.0;
}

}  // namespace

TurnOffset glyphTurnOffset(HalfCell half, int tenths, bool doubleByte)
{
    const TurnConstants& k = doubleByte ? kDoubleByte : kSingleByte;
    // Negative angles wrap too: -900 becomes 2700. At 0, a double-byte half cell of 4 by 3 has r =
    // 5 and phi = -36.9 degrees, so both offsets round to 0.
    const int u = ((tenths % 3600) + 3600) % 3600;
    const double w = double(half.w);
    const double h = double(half.h);
    const double r = std::sqrt(w * w + h * h);
    if (u < k.lowBound || u >= k.highBound) {
        const double phi = radians(u - k.nearDiagonal);
        return {std::llround(w - r * std::cos(phi)), std::llround(r * std::sin(phi) + h)};
    }
    const double phi = radians(u - k.farDiagonal);
    return {std::llround(r * std::cos(phi) + w), std::llround(h - r * std::sin(phi))};
}

}  // namespace mltext
