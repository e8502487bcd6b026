#pragma once

namespace gdi {

// What a device context tells about its device, in device pixels unless noted.
struct DeviceCaps {
    int logPixelsX = 0;  // pixels per inch along the width
    int logPixelsY = 0;  // pixels per inch along the height
    int planes = 1;  // colour planes
    int bitsPixel = 0;  // colour bits per pixel and plane
    int horzRes = 0;  // printable width
    int vertRes = 0;  // printable height
    int physicalWidth = 0;  // paper width
    int physicalHeight = 0;  // paper height
    int physicalOffsetX = 0;  // left edge of the printable area on the paper
    int physicalOffsetY = 0;  // top edge of the printable area on the paper

    // Colours the device shows: 2 to the power of planes × bitsPixel (capped at 2^24).
    int colors() const;
};

}  // namespace gdi
