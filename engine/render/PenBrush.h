#pragma once

#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"

#include <QColor>

#include <cstdint>
#include <optional>

class MlPatternBitmaps;
struct MlRenderState;
struct MlRenderTarget;

// A colour reference 0x00BBGGRR as the drawing layer takes it.
QColor mlColor(std::uint32_t ref);

// Brush numbers of the brush table: 0 hollow, 1 solid, 2 to 5 stock greys and white, 6 to 11
// hatches, 12 to 39 the instance's 8 × 8 patterns, and 1000, which callers take as 1.
inline constexpr int kMlBrushHollow = 0;
inline constexpr int kMlBrushSolid = 1;
inline constexpr int kMlBrushAsSolid = 1000;
bool mlIsBrushNumber(int number);
bool mlIsPatternBrush(int number);

// The brush of a brush number in `color`. A pattern paints its 0 bits in the context's text colour
// and its 1 bits in the context's background colour, and an opaque hatch fills its gaps with the
// background colour: the drawing layer's brushes take those colours from the context when they
// fill, so whoever fills sets the text colour to `color` and the background colour to `bkColor`
// (mlSelectBrush does). A number outside the table gives the hollow brush.
gdi::Brush mlBrush(int number, std::uint32_t color, std::uint32_t bkColor, const MlPatternBitmaps& patterns);

// The pen of a pen value: positive a solid pen of its converted width, −s a one-pixel pen of
// style s (1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot), 0 no outline. None for another style.
std::optional<gdi::Pen> mlPen(const MlRenderState& state, std::int32_t penValue, std::uint32_t color);
// A LINE draws a pen value of 0 with a one-pixel solid pen: the pen of zero hundredths of a millimetre.
std::int32_t mlLinePenValue(std::int32_t penValue);

// An object's colours in the target's colour mode: its own in mode 1, black on white in mode 0.
struct MlObjectColors {
    std::uint32_t color = 0;
    std::uint32_t bkColor = 0xFFFFFF;
};
MlObjectColors mlObjectColors(const MlRenderTarget& target, std::uint32_t color, std::uint32_t bkColor);

// Selecting into the drawing context through the target's drawing cache: settings equal to the
// remembered ones select nothing new. The pen and brush calls return false when the object
// cannot be made; the caller then skips its object.
bool mlSelectPen(MlRenderTarget& target, std::int32_t penValue, std::uint32_t color);
bool mlSelectBrush(MlRenderTarget& target, int number, std::uint32_t color, std::uint32_t bkColor);
void mlSelectBkMode(MlRenderTarget& target, int mode);  // 1 transparent, 2 opaque
void mlSelectBkColor(MlRenderTarget& target, std::uint32_t color);
