// mlDrawImage and the exported drawDib: bitmap files on the page.
#include "engine/instance/MlContext.h"

#include "engine/include/mlreport.h"
#include "engine/outputs/RecordedCalls.h"
#include "engine/outputs/SpoolFiles.h"
#include "engine/render/Coordinates.h"
#include "engine/render/DibDrawing.h"
#include "platform/gdi/DeviceContext.h"

#include <QFileInfo>

#include <utility>

namespace {

constexpr int kMaxResolution = 10000;
constexpr int kAnd = 1;
constexpr int kCopy = 2;

// drawDib's codes as the engine's.
int engineCode(int dibCode)
{
    switch (dibCode) {
    case 0:
        return 0;
    case -2:
        return ML_ERR_FILE_OPEN;
    case -8:
    case -9:
        return ML_ERR_MEMORY;
    case -7:
        return ML_ERR_BITMAP;
    // Codes not listed, positive ones included, become ML_ERR_FILE_READ.
    default:
        return ML_ERR_FILE_READ;
    }
}

}  // namespace

int MlContext::drawImage(const MlCallBox& given, int resolution, int operation, const char* fileName)
{
    if (resolution < 0 || resolution > kMaxResolution || (operation != kAnd && operation != kCopy) || !fileName)
        return ML_ERR_PARAMETER;
    MlCallBox box = given;
    // With resolution 0 the box must have an extent both ways and its corners are put in order;
    // with another resolution it goes on as given.
    if (resolution == 0) {
        if (box.left == box.right || box.top == box.bottom)
            return ML_ERR_PARAMETER;
        if (box.left > box.right)
            std::swap(box.left, box.right);
        if (box.top > box.bottom)
            std::swap(box.top, box.bottom);
    }
    // May start the page, which can change m_binding.drawDC, so the context is looked up after it.
    if (const int rc = beginFieldCall())
        return rc;
    const QByteArrayView name(fileName);
    // With a record the call is kept instead of drawn. The file is embedded first, so that a call
    // whose image cannot be embedded is not recorded, and the box goes in as the caller gave it,
    // before any swap.
    if (m_record) {
        if (const int rc = embedImage(name))
            return rc;
        return record(
            mlrecord::drawImage({given.left, given.top, given.right, given.bottom}, resolution, operation, name));
    }
    gdi::DeviceContext* dc = deviceAccess().context(m_binding.drawDC);
    if (!dc)
        return ML_ERR_BITMAP;
    const QPoint topLeft = mlDevicePoint(m_render, mlHundredthsMmToTwips(box.left), mlHundredthsMmToTwips(box.top));
    // The size is taken as a difference because a QRect made from two points counts both: from 100
    // to 300 it would be 201 wide, not 200.
    const QPoint bottomRight = mlDevicePoint(m_render, mlHundredthsMmToTwips(box.right),
                                             mlHundredthsMmToTwips(box.bottom));
    const MlDibPlacement placement{
        m_scale,           m_binding.drawResolution,
        resolution,        QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())),
        operation == kAnd, m_imageStretch};
    return engineCode(mlDrawDibFile(*dc, mlspoolfiles::foundFile(m_imageFolder, name), placement));
}
