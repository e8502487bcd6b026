#pragma once

#include <cstdint>

// The space texts are measured in: 23040 units per inch whatever the device (a font of 32 units
// per tenth of a point), positions along a line in thousandths of a unit.
namespace mltext {

inline constexpr std::int64_t kUnitsPerInch = 23040;
inline constexpr std::int64_t kUnitsPerPoint = 320;
inline constexpr std::int64_t kUnitsPerSizeStep = 32;  // a character size is in tenths of a point
inline constexpr std::int64_t kThousandths = 1000;

// Points and character sizes in thousandths of a unit.
constexpr std::int64_t pointsToSpace(std::int64_t points)
{
    return points * kUnitsPerPoint * kThousandths;
}
constexpr std::int64_t sizeToSpace(std::int64_t tenthsOfPoint)
{
    return tenthsOfPoint * kUnitsPerSizeStep * kThousandths;
}

// Twips of a box into thousandths of a unit, in the steps the forms were laid out with:
// twips × 100000 / reference pixel size / reference resolution × 23040. 0 without a reference.
constexpr std::int64_t twipsToSpace(std::int64_t twips, int referenceResolution, int referencePixelSize)
{
    if (referenceResolution <= 0 || referencePixelSize <= 0)
        return 0;
    return twips * 100000 / referencePixelSize / referenceResolution * kUnitsPerInch;
}

// The drawing device a layout is placed on.
struct DeviceScale {
    int scale = 100;  // percent
    int resolution = 0;  // pixels per inch
};

// Thousandths of a unit into device pixels: scale × (resolution × (L / 100) / 23040) / 1000.
constexpr int spaceToDevice(std::int64_t thousandths, DeviceScale device)
{
    return static_cast<int>(device.scale * (device.resolution * (thousandths / 100) / kUnitsPerInch) / 1000);
}

}  // namespace mltext
