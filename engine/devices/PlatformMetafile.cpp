/*
 * Makes a metafile context with the capabilities of a reference context and closes it again;
 * closing gives up the handle in either case, whether or not the file was written.
 */
#include "engine/devices/PlatformDeviceAccess.h"

#include "platform/gdi/MetafileDC.h"

MLHDC PlatformDeviceAccess::createMetafileDC(MLHDC reference, const QString& path, int width, int height)
{
    const gdi::DeviceContext* context = find(reference);
    if (!context)
        return 0;
    return adopt(gdi::MetafileDC::create(path, context->caps(), QSize(width, height)));
}

bool PlatformDeviceAccess::closeMetafileDC(MLHDC dc)
{
    auto* metafile = dynamic_cast<gdi::MetafileDC*>(find(dc));
    const bool written = metafile && metafile->close();
    deleteDC(dc);
    return written;
}
