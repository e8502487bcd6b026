#pragma once

#include <cstdint>

namespace mltext {

// Half the width and height of a character cell, thousandths of a unit.
struct HalfCell {
    std::int64_t w = 0;
    std::int64_t h = 0;
};

struct TurnOffset {
    std::int64_t dx = 0;
    std::int64_t dy = 0;
};

// A turned glyph is placed by the top left of its cell; this offset keeps the cell's centre where
// the unturned cell had it. `tenths` is the angle in tenths of a degree counter-clockwise. The
// constants are the diagonal angles of the nominal cells (1 : 1.5 single-byte, 4 : 3 double-byte)
// and the bounds where the formula switches to the other diagonal.
TurnOffset glyphTurnOffset(HalfCell half, int tenths, bool doubleByte);

}  // namespace mltext
