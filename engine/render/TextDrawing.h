#pragma once

#include "engine/forms/Record.h"
#include "engine/render/RenderTarget.h"
#include "engine/text/TextLayout.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// Everything a text needs to be drawn, read from a TEXT or DATA record or made for a grid cell.
struct MlTextStyle {
    MlFontKey font;
    mltext::TextParams layout;
    std::int32_t x = 0;  // box, twips
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int marginLeft = 0;  // tenths of a millimetre
    int marginTop = 0;
    std::uint32_t color = 0;
    std::uint32_t bkColor = 0xFFFFFF;
    int brush = 1;  // of pattern-filled characters
    int bkMode = 1;  // of pattern-filled characters: 2 opaque
    bool outline = false;
    int underline = 0;  // line kinds; 0 none
    int strike = 0;
    int underlineGap = 50;  // tenths of a millimetre + 50
    bool decorated = true;  // underline, strike-through, pattern fill and clipping apply
};

// The style of a TEXT or DATA record.
MlTextStyle mlTextStyle(MlRecord record);

// Lays out and draws a text in a style.
void mlDrawText(MlRenderTarget& target, const MlTextStyle& style, QByteArrayView text);

// Draws a TEXT or DATA record: `text` is the TEXT's assembled text or the DATA's value (the part
// after its first TAB). Lays the text out in the measuring space of the reference context and draws
// every character at its own position on the drawing context.
void drawTextObject(MlRenderTarget& target, MlRecord record, const QByteArray& text);
