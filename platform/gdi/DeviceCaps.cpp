/*
 * Counts a device's colours; 1 plane of 8 bits gives 256.
 */
#include "platform/gdi/DeviceCaps.h"

#include <algorithm>

namespace gdi {

int DeviceCaps::colors() const
{
    const int bits = std::clamp(planes * bitsPixel, 0, 24);
    return 1 << bits;
}

}  // namespace gdi
