/*
 * Binds a painter to a metafile surface for the life of the context. create checks the frame,
 * sizes it in the reference device's pixels and opens both; close ends the painter before the
 * surface writes its records. The destructor closes too, so only an explicit close reports a
 * failure.
 */
#include "platform/gdi/MetafileDC.h"

#include <algorithm>

namespace gdi {
namespace {

// A side in hundredths of a millimetre as pixels of that resolution, at least one.
int pixelsOf(int hundredthsMm, int dpi)
{
    // The product is 64-bit because it can exceed an int; 21000 at 600 dpi gives 4960, rounded
    // down.
    return std::max(1, static_cast<int>(qint64(hundredthsMm) * dpi / 2540));
}

}  // namespace

std::unique_ptr<MetafileDC> MetafileDC::create(const QString& path, const DeviceCaps& reference, QSize frameHmm)
{
    if (frameHmm.width() <= 0 || frameHmm.height() <= 0 || reference.logPixelsX <= 0 || reference.logPixelsY <= 0)
        return nullptr;
    const QSize pixels(pixelsOf(frameHmm.width(), reference.logPixelsX),
                       pixelsOf(frameHmm.height(), reference.logPixelsY));
    std::unique_ptr<MetafileDC> dc(new MetafileDC(reference, pixels, frameHmm));
    if (!dc->m_surface.open(path) || !dc->m_painter.begin(&dc->m_surface))
        return nullptr;
    return dc;
}

MetafileDC::MetafileDC(const DeviceCaps& reference, QSize pixels, QSize frameHmm)
    : DeviceContext(reference), m_surface(pixels, reference.logPixelsX, reference.logPixelsY, frameHmm)
{ }

MetafileDC::~MetafileDC()
{
    close();
}

bool MetafileDC::close()
{
    // A repeated call returns the first result without finishing the surface again.
    if (m_closed)
        return m_written;
    m_closed = true;
    if (m_painter.isActive())
        m_painter.end();
    m_written = m_surface.finish();
    return m_written;
}

}  // namespace gdi
