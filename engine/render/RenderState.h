#pragma once

#include "engine/include/mlreport.h"

#include <QByteArray>

#include <cstdint>

// Where output goes: the contexts, their resolutions and pixel sizes (hundredths of a twip).
struct MlOutputBinding {
    int kind = 0;
    MLHWND window = 0;
    MLHDC drawDC = 0;
    MLHDC referenceDC = 0;
    MLHDC savedDC = 0;
    int drawResolution = 0;
    int referenceResolution = 0;
    int drawPixelSize = 0;
    int referencePixelSize = 0;
};

// What the drawing routines read: a copy of the binding with scale, origin and the line-break lists.
struct MlRenderState {
    MlOutputBinding binding;
    int scale = 100;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    QByteArray lineStartChars;
    QByteArray lineEndChars;
};
