#pragma once

#include <cstdint>

// The engine's conversions between hundredths of a millimetre and twips, each truncating:
// v × 1000 / 1763 one way, t × 1764 / 1000 the other.
constexpr std::int64_t mlHundredthsMmToTwips(std::int64_t hundredths)
{
    return hundredths * 1000 / 1763;
}
constexpr std::int64_t mlTwipsToHundredthsMm(std::int64_t twips)
{
    return twips * 1764 / 1000;
}
