#pragma once

#include "engine/include/mlreport.h"
#include "platform/spooler/DeviceSettings.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// What the print dialog opens with: the owner window (0 for none), the page limits, the range
// shown chosen when it is one, the copies; `forCaller` hands the context to the caller, who
// deletes it with deletePrintDC.
struct MlPrintDialogSetup {
    MLHWND owner = 0;
    int minPage = 0;
    int maxPage = 0;
    int firstPage = 0;
    int lastPage = 0;
    int copies = 1;
    bool forCaller = false;
};

// What the user chose: the printer's device name (CP932), the pages (0 and 0 for all of them),
// the copies, the printer's record with the dialog's fields marked, and the context made on it
// (0 when none could be made).
struct MlPrintDialogChoice {
    std::string device;
    int firstPage = 0;
    int lastPage = 0;
    int copies = 1;
    spooler::DeviceSettings settings;
    MLHDC dc = 0;
};

class MlDeviceAccess {
public:
    virtual ~MlDeviceAccess() = default;

    // The window's own context, 0 when it cannot be had; released with releaseWindowDC.
    virtual MLHDC windowDC(MLHWND window) = 0;
    virtual void releaseWindowDC(MLHWND window, MLHDC dc) = 0;
    // Puts what was drawn on a window's context into the window, for a window that does not
    // paint itself from the context (a host's native window); nothing for other contexts.
    virtual void showWindow(MLHDC /*dc*/) { }
    // The default printer entry of the profile (section "Windows", key "device"), empty when unset.
    virtual std::string defaultPrinterEntry() = 0;
    // A printer context on the named device, 0 on failure; deleted with deleteDC.
    virtual MLHDC createPrinterDC(const std::string& device) = 0;
    // A white memory bitmap of width x height pixels on the resolution and colour depth of the
    // context, 0 when it cannot be made (no such context, no memory); deleted with deleteDC.
    virtual MLHDC createBitmapDC(MLHDC compatible, int width, int height) = 0;
    virtual void deleteDC(MLHDC dc) = 0;
    // An enhanced metafile at `path` referenced to a context, its frame (width x height) in
    // hundredths of a millimetre; 0 when it cannot be created. closeMetafileDC writes the file
    // and deletes the context; false when the file could not be written whole.
    virtual MLHDC createMetafileDC(MLHDC /*reference*/, const QString& /*path*/, int /*width*/, int /*height*/)
    {
        return 0;
    }
    virtual bool closeMetafileDC(MLHDC dc)
    {
        deleteDC(dc);
        return false;
    }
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

    // Shows the print dialog; false when the user cancelled it or it cannot be shown.
    virtual bool printDialog(const MlPrintDialogSetup& setup, MlPrintDialogChoice& choice) = 0;
    // Deletes a context that printDialog handed to its caller; false for any other handle.
    virtual bool deletePrintDC(MLHDC dc) = 0;

    // Printers and their device settings records (engine/instance/DevMode.cpp); device names are CP932.
    // The keys of the profile section "Devices": the installed printers.
    virtual std::vector<std::string> deviceNames() = 0;
    // A printer's defaults; nullopt when the printer or its settings cannot be read.
    virtual std::optional<spooler::DeviceSettings> printerSettings(const std::string& device) = 0;
    // Stores a record as the printer's defaults; false on failure, the reason in systemError.
    virtual bool storePrinterSettings(const std::string& device, const spooler::DeviceSettings& settings) = 0;
    // A printer context on the device under a record, 0 on failure; deleted with deleteDC.
    virtual MLHDC createConfiguredPrinterDC(const std::string& device, const spooler::DeviceSettings& settings) = 0;
    // The printer's page set-up dialog, starting from a record; nullopt when the user cancels or
    // no dialog can be shown.
    virtual std::optional<spooler::DeviceSettings> settingsDialog(const spooler::DeviceSettings& start) = 0;
};

MlDeviceAccess& deviceAccess();
// The device name of the default printer: its profile entry up to the first ",", empty when unset.
std::string defaultPrinterDevice();
// Replaces the device layer; the previous one is destroyed. Null restores the empty layer.
void installDeviceAccess(std::unique_ptr<MlDeviceAccess> access);
