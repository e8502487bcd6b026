/*
 * Gives a painter a drawing surface of fixed pixel size and resolution, answers its questions
 * about that surface from the two values, and builds the engine for the given document.
 */
#include "platform/pdf/PageDevice.h"

#include <cmath>

namespace pdf {

PageDevice::PageDevice(Document& document, const QSize& pixels, int resolution)
    : m_engine(document), m_pixels(pixels), m_resolution(resolution)
{ }

int PageDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_pixels.width();
    case PdmHeight:
        return m_pixels.height();
    case PdmWidthMM:
        // Rounded rather than cut off: 2480 pixels at 300 dots per inch are 209.97 mm, reported as
        // 210. The resolution divides here, so it must not be zero.
        return int(std::lround(m_pixels.width() * 25.4 / m_resolution));
    case PdmHeightMM:
        return int(std::lround(m_pixels.height() * 25.4 / m_resolution));
    case PdmDpiX:
    case PdmDpiY:
        return m_resolution;
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 1200;  // as the PDF writer of Qt gives it, so that what measures against it is unchanged
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

}  // namespace pdf
