/*
 * Converts form positions, lengths and pen values to pixels of the drawing device. Positions go
 * through toDevice with the origin of their axis, while lengths go through mlScaled, which knows
 * no origin. The arithmetic runs in 64 bits and clampToInt narrows the result to int at the end.
 */
#include "engine/render/Coordinates.h"

#include "engine/render/RenderState.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kTwipsPerInch = 1440;
constexpr std::int64_t kHundredthsMmPerInchTimes1000 = 2540000;

// Devices are far smaller than an int; a wild form value is pinned rather than wrapped.
int clampToInt(std::int64_t v)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t toDevice(const MlRenderState& state, std::int64_t v, std::int32_t origin)
{
    // The origin is taken off after scaling, so it counts in scaled twips: 2880 at scale 50,
    // origin 720 and 600 dpi gives (1440 - 720) * 600 / 1440 = 300.
    return (v * state.scale / 100 - origin) * state.binding.drawResolution / kTwipsPerInch;
}

}  // namespace

int mlDeviceX(const MlRenderState& state, std::int64_t x)
{
    return clampToInt(toDevice(state, x, state.originX));
}

int mlDeviceY(const MlRenderState& state, std::int64_t y)
{
    return clampToInt(toDevice(state, y, state.originY));
}

QPoint mlDevicePoint(const MlRenderState& state, std::int64_t x, std::int64_t y)
{
    return QPoint(mlDeviceX(state, x), mlDeviceY(state, y));
}

int mlHundredthsMmToPixels(std::int64_t hundredths, int resolution)
{
    // At 600 dpi the step is 4233, so 1000 hundredths give 1000000 / 4233 = 236 pixels. A
    // resolution above 2540000 truncates the step to 0, which the next line must not divide by.
    const std::int64_t step = resolution > 0 ? kHundredthsMmPerInchTimes1000 / resolution : 0;
    return step > 0 ? clampToInt(hundredths * 1000 / step) : 0;
}

int mlScaled(const MlRenderState& state, std::int64_t pixels)
{
    return clampToInt(pixels * state.scale / 100);
}

int mlPenWidth(const MlRenderState& state, std::int32_t penValue)
{
    const MlOutputBinding& binding = state.binding;
    if (penValue >= kMlPenHundredthsMm)
        return mlScaled(state, mlHundredthsMmToPixels(penValue - kMlPenHundredthsMm, binding.drawResolution));
    std::int64_t pixels = penValue;
    // A width of 6 reference pixels at 600 dpi becomes 3 on a 300 dpi drawing device; a printer
    // takes it unchanged.
    if (binding.kind != ML_KIND_PRINTER && binding.referenceResolution > 0)
        pixels = pixels * binding.drawResolution / binding.referenceResolution;
    return mlScaled(state, pixels);
}
