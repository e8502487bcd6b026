/*
 * Backs a device context with an in-memory image and keeps one painter open on it from
 * construction to destruction.
 */
#include "platform/gdi/BitmapDC.h"

namespace gdi {
namespace {

DeviceCaps bitmapCaps(QSize size, int logPixelsX, int logPixelsY, int bitsPixel)
{
    DeviceCaps caps;
    caps.logPixelsX = logPixelsX;
    caps.logPixelsY = logPixelsY;
    caps.planes = 1;
    caps.bitsPixel = bitsPixel;
    // Physical and printable sizes are equal, so the bitmap has no unprintable margin.
    caps.horzRes = caps.physicalWidth = size.width();
    caps.vertRes = caps.physicalHeight = size.height();
    return caps;
}

}  // namespace

BitmapDC::BitmapDC(QSize size, int logPixelsX, int logPixelsY, int bitsPixel)
    : DeviceContext(bitmapCaps(size, logPixelsX, logPixelsY, bitsPixel)), m_image(size, QImage::Format_RGB32)
{
    // A QImage made from a size has uninitialised pixels.
    m_image.fill(Qt::white);
    m_painter.begin(&m_image);
}

BitmapDC::~BitmapDC()
{
    m_painter.end();
}

void BitmapDC::clear(const QColor& color)
{
    // A clip left by earlier drawing would limit the fill; clipping stays off afterwards.
    m_painter.setClipping(false);
    m_painter.fillRect(m_image.rect(), color);
}

}  // namespace gdi
