#pragma once

#include "engine/include/mlreport.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>

// What the engine needs of the platform's drawing and printing layer. The layer installs its
// implementation with installDeviceAccess; until one is installed the engine sees no windows, no
// printers and no device contexts, and every request for one fails as the system would fail it.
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
};

MlDeviceAccess& deviceAccess();
// Replaces the device layer; the previous one is destroyed. Null restores the empty layer.
void installDeviceAccess(std::unique_ptr<MlDeviceAccess> access);
