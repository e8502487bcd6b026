#pragma once

#include "engine/forms/Form.h"
#include "engine/render/PatternBitmaps.h"
#include "engine/render/RenderState.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace gdi {
class DeviceContext;
}
class MlTextFonts;

// The font a text object asks for; a text whose key equals the last one reuses its fonts.
struct MlFontKey {
    int fontNumber = 0;
    int size = 0;  // tenths of a point
    int widthPercent = 100;
    int angle = 0;  // degrees
    bool bold = false;
    bool italic = false;
    // A face named by the caller, for texts drawn outside forms; empty for the font number's face.
    QString face{};

    bool operator==(const MlFontKey&) const = default;
};

// The settings of the objects last selected while a page draws, so that an object whose settings
// equal them selects nothing new.
struct MlDrawCache {
    std::int32_t penValue = 1;
    std::uint32_t penColor = 0;
    int brush = 0;
    std::uint32_t brushColor = 0;
    std::uint32_t brushBkColor = 0xFFFFFF;
    std::uint32_t bkColor = 0xFFFFFF;
    int bkMode = 1;  // 1 transparent, 2 opaque
    bool fontKeyValid = false;
    MlFontKey fontKey;
    std::shared_ptr<MlTextFonts> textFonts;  // the font pairs texts made, with their measured characters
};

// What drawing a form page reads: the contexts, the instance's render state and form, and the
// switches copied at the start of the walk; and the cache the walk keeps.
struct MlRenderTarget {
    gdi::DeviceContext& draw;  // where the output goes
    gdi::DeviceContext& reference;  // where texts are measured; the drawing context for kind 2
    const MlRenderState& state;
    const MlForm& form;
    const MlPatternBitmaps& patterns;
    int colorMode = 1;  // 0 draws black on white
    bool patternText = false;  // the form header's pattern-text switch
    bool clipText = false;  // the form header's clipping switch
    bool vertShiftGap = false;  // mlSetLong 90
    bool vertHalfPitch = false;  // mlSetLong 91
    MlDrawCache cache{};
    QByteArray imageFolder{};  // mlSetString 2, where image items are looked for first
    bool imageStretch = true;  // mlSetLong 12, for image fields
};
