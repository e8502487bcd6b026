/*
 * Keeps an image of a window's size, filled with its background, and a painter open on it until
 * destruction. present copies the image to the window's own painter. Size and capabilities are
 * read once, at construction, so a later resize is not followed.
 */
#include "platform/gdi/WindowDC.h"

#include <algorithm>

namespace gdi {
namespace {

DeviceCaps windowCaps(const QWidget& window)
{
    DeviceCaps caps;
    caps.logPixelsX = window.logicalDpiX();
    caps.logPixelsY = window.logicalDpiY();
    caps.planes = 1;
    caps.bitsPixel = std::min(window.depth(), 32);
    caps.horzRes = caps.physicalWidth = window.width();
    caps.vertRes = caps.physicalHeight = window.height();
    return caps;
}

}  // namespace

WindowDC::WindowDC(QWidget& window)
    : DeviceContext(windowCaps(window)), m_window(&window),
      m_image(std::max(window.width(), 1), std::max(window.height(), 1), QImage::Format_RGB32)
{
    m_image.fill(window.palette().color(window.backgroundRole()));
    m_painter.begin(&m_image);
}

WindowDC::~WindowDC()
{
    // Ended while m_image still exists, since members are destroyed after this body.
    m_painter.end();
}

void WindowDC::present(QPainter& windowPainter) const
{
    windowPainter.drawImage(0, 0, m_image);
}

}  // namespace gdi
