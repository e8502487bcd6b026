#pragma once

#include "engine/forms/Units.h"

#include <QPoint>

#include <cstdint>

struct MlRenderState;

// Form values are twips; device values are pixels of the drawing context. Every conversion
// truncates at each of its integer steps, as the printed forms were laid out with them.

// (v × scale / 100 − origin) × resolution / 1440.
int mlDeviceX(const MlRenderState& state, std::int64_t x);
int mlDeviceY(const MlRenderState& state, std::int64_t y);
QPoint mlDevicePoint(const MlRenderState& state, std::int64_t x, std::int64_t y);

// Hundredths of a millimetre to pixels at a resolution, in the steps v × 1000 / (2540000 / resolution);
// 0 for a resolution that gives no step.
int mlHundredthsMmToPixels(std::int64_t hundredths, int resolution);

// A length in drawing pixels times scale / 100.
int mlScaled(const MlRenderState& state, std::int64_t pixels);

// The width in drawing pixels of a positive pen value: up to 0xFFFF pixels of the reference
// (printer) device, carried over to the drawing device for the kinds that draw elsewhere; from
// 0x10000 on 0x10000 plus hundredths of a millimetre. Both times scale / 100.
inline constexpr std::int32_t kMlPenHundredthsMm = 0x10000;
int mlPenWidth(const MlRenderState& state, std::int32_t penValue);
