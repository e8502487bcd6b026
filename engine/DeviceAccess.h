#pragma once

#include "engine/include/mlreport.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>

namespace gdi {
class DeviceContext;
}

// What the engine needs of the platform's drawing and printing layer. The library installs the
// platform's implementation (PlatformDeviceAccess) with its first instance; until one is installed
// the engine sees no windows, no printers and no device contexts, and every request for one fails
// as the system would fail it.
enum class MlCap { LogPixelsX, LogPixelsY, Planes, NumColors, PhysicalOffsetX, PhysicalOffsetY };

struct MlPen {
    int style = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int width = 0;  // device pixels
    std::uint32_t color = 0;
};

struct MlBrush {
    int number = 0;  // brush numbers 0 to 39
    std::uint32_t color = 0;
    std::uint32_t bkColor = 0xFFFFFF;
    const QImage* pattern = nullptr;  // the instance's bitmap for the patterns 12 to 39, else null
};

struct MlFont {
    std::string face;  // CP932
    int height = 0;  // device pixels, as a font request of the platform
    int width = 0;
    int weight = 400;
};

class MlDeviceAccess {
public:
    virtual ~MlDeviceAccess() = default;

    // The window's own context, 0 when it cannot be had; released with releaseWindowDC.
    virtual MLHDC windowDC(MLHWND window) = 0;
    virtual void releaseWindowDC(MLHWND window, MLHDC dc) = 0;
    // The default printer entry of the profile (section "Windows", key "device"), empty when unset.
    virtual std::string defaultPrinterEntry() = 0;
    // A printer context on the named device, 0 on failure; deleted with deleteDC.
    virtual MLHDC createPrinterDC(const std::string& device) = 0;
    // A white memory bitmap of width x height pixels on the resolution and colour depth of the
    // context, 0 when it cannot be made (no such context, no memory); deleted with deleteDC.
    virtual MLHDC createBitmapDC(MLHDC compatible, int width, int height) = 0;
    virtual void deleteDC(MLHDC dc) = 0;
    // A device capability; 0 for a context that does not exist.
    virtual int caps(MLHDC dc, MlCap cap) = 0;
    // One logical unit per device pixel.
    virtual void setPixelMapping(MLHDC dc) = 0;
    // Selecting drawing objects and colours into a context; false when the object cannot be made.
    virtual bool selectPen(MLHDC dc, const MlPen& pen) = 0;
    virtual bool selectBrush(MLHDC dc, const MlBrush& brush) = 0;
    virtual void setBkMode(MLHDC dc, int mode) = 0;
    virtual void setTextColor(MLHDC dc, std::uint32_t color) = 0;
    virtual void setBkColor(MLHDC dc, std::uint32_t color) = 0;
    virtual bool selectFont(MLHDC dc, const MlFont& font) = 0;
    // Keeps the selected pen, brush and font; restoreObjects selects back the last ones kept.
    virtual void saveObjects(MLHDC dc) = 0;
    virtual void restoreObjects(MLHDC dc) = 0;
    // The drawing layer's context behind a handle, for drawing a form on it; null when there is none.
    virtual gdi::DeviceContext* context(MLHDC dc) = 0;

    // Documents and pages on a printer context; false on failure, the reason in systemError.
    // `docName` and `outputFile` are CP932; an empty output file prints on the printer.
    virtual bool startDoc(MLHDC dc, const std::string& docName, const std::string& outputFile, std::int32_t& jobId) = 0;
    virtual bool startPage(MLHDC dc) = 0;
    virtual bool endPage(MLHDC dc) = 0;
    virtual bool endDoc(MLHDC dc) = 0;
    virtual bool abortDoc(MLHDC dc) = 0;
    // The system's error number of the last failed document or page call.
    virtual int systemError() = 0;
};

MlDeviceAccess& deviceAccess();
// The device name of the default printer: its profile entry up to the first ",", empty when unset.
std::string defaultPrinterDevice();
// Replaces the device layer; the previous one is destroyed. Null restores the empty layer.
void installDeviceAccess(std::unique_ptr<MlDeviceAccess> access);
