// libEMF brings the system's own drawing declarations; they stay in this file.
#include "tests/engine/support/EmfMaker.h"

#include <libEMF/emf.h>

bool writeRedMetafile(const char* path)
{
    const RECT frame{0, 0, 1000, 1000};
    HDC dc = CreateEnhMetaFileA(0, path, &frame, nullptr);
    if (!dc)
        return false;
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HPEN none = static_cast<HPEN>(GetStockObject(NULL_PEN));
    SelectObject(dc, red);
    // With the null pen the box has no outline and ends one pixel earlier, so 101 fills pixels 0
    // to 99.
    SelectObject(dc, none);
    Rectangle(dc, 0, 0, 101, 101);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    if (!metafile)
        return false;
    // Frees only the handle; the file on disk stays.
    DeleteEnhMetaFile(metafile);
    DeleteObject(red);
    return true;
}
