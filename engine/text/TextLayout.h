#pragma once

#include "engine/text/MeasureSpace.h"

#include <QByteArrayView>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

namespace mltext {

// A character of a CP932 text: a single byte, or lead byte << 8 | trail byte.
using CharCode = std::uint16_t;
inline constexpr CharCode kSampleFullWidth = 0x8ABF;  // "漢", the cell of a full-width character

// The cell of one character in the measuring space (whole units).
struct CharExtent {
    int width = 0;
    int height = 0;
};

// Where the layout learns the size of characters: the measuring font, or fixed metrics in tests.
class CharMeasure {
public:
    virtual ~CharMeasure() = default;
    virtual CharExtent extent(CharCode code) const = 0;
};

// A text object's settings as the layout reads them (record values already decoded to points
// and flags).
struct TextParams {
    int align = 0;  // 0 start, 1 end, 2 centre, 3 spread
    int widthPercent = 100;
    int angle = 0;  // degrees counter-clockwise
    int direction = 0;  // 0 horizontal, 1 vertical, 2 horizontal reversed, 3 vertical reversed
    int size = 0;  // tenths of a point
    int lineSpacing = 0;  // points added to the pitch
    int charSpacing = 0;  // points between characters
    bool breakRules = false;  // keep line-start and line-end characters off their ends
    bool justify = false;
    int lineMode = 0;  // 0 down (vertical: leftwards), 1 up (vertical: rightwards), 2 single line
    int columns = 1;
    int columnGap = 0;  // points
    int indent = 0;  // points; positive the first line of a paragraph, negative the others
    bool verticalFace = false;  // the font is one of the "@" faces
    bool shiftGap = false;  // widen the change between single- and double-byte characters
    bool halfPitch = false;  // single-byte characters take half the spacing in vertical text
    bool widenSingleLine = false;  // a single line gets half a character more room
};

// The box: its top left on the device (inner margins included) and its size in the measuring space.
struct TextBox {
    QPoint origin;
    std::int64_t width = 0;  // thousandths of a unit
    std::int64_t height = 0;
};

// The characters a line may not start with and may not end with, CP932.
struct BreakLists {
    QByteArrayView lineStart;
    QByteArrayView lineEnd;
};

struct LaidChar {
    int offset = 0;  // first byte in the text
    int length = 1;  // 1 or 2 bytes
    CharCode code = 0;
    QPoint position;  // device top left of the cell, rotation offset included
    int advance = 0;  // device length of the cell along the line
};

struct LaidLine {
    int first = 0;  // index into the characters
    int count = 0;
    QRect box;  // device box from the first character to the far edge of the last
    bool paragraphStart = false;
    bool paragraphEnd = false;
};

struct TextLayout {
    std::vector<LaidChar> chars;
    std::vector<LaidLine> lines;
    bool vertical = false;  // directions 1 and 3
    bool verticalActive = false;  // the vertical spacing rules applied
};

inline constexpr int kMaxLines = 1000;

// Breaks and places a text: lines of at most the available length, rules at their ends, indents,
// alignment, direction, columns and line modes. Empty lines are returned with no characters.
TextLayout layoutText(QByteArrayView text, const TextParams& params, const TextBox& box, const BreakLists& lists,
                      const CharMeasure& measure, DeviceScale device);

// The horizontal and vertical line pitch in thousandths of a unit.
std::int64_t horizontalPitch(const TextParams& params);
std::int64_t verticalPitch(const TextParams& params);

}  // namespace mltext
