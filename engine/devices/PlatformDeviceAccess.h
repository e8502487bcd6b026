#pragma once

#include "engine/devices/DeviceAccess.h"
#include "platform/spooler/SpoolerError.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace gdi {
class DeviceContext;
}
namespace spooler {
class PrinterDC;
}

// The engine's devices on the platform layers: windows found by their ids, printers of the print
// server, and the contexts of the process-wide table (platform/gdi/contexts), those made for the
// engine and those a caller made and handed over, each known by its handle.
class PlatformDeviceAccess final : public MlDeviceAccess {
public:
    PlatformDeviceAccess();
    ~PlatformDeviceAccess() override;

    // Takes a context into the process-wide table and gives its handle.
    MLHDC adopt(std::unique_ptr<gdi::DeviceContext> dc);
    // The context of a handle, or null.
    gdi::DeviceContext* find(MLHDC dc) const;

    MLHDC windowDC(MLHWND window) override;
    void releaseWindowDC(MLHWND window, MLHDC dc) override;
    void showWindow(MLHDC dc) override;
    std::string defaultPrinterEntry() override;
    MLHDC createPrinterDC(const std::string& device) override;
    MLHDC createBitmapDC(MLHDC compatible, int width, int height) override;
    void deleteDC(MLHDC dc) override;
    // engine/devices/PlatformMetafile.cpp
    MLHDC createMetafileDC(MLHDC reference, const QString& path, int width, int height) override;
    bool closeMetafileDC(MLHDC dc) override;
    int caps(MLHDC dc, MlCap cap) override;
    void setPixelMapping(MLHDC dc) override;
    bool selectPen(MLHDC dc, const MlPen& pen) override;
    bool selectBrush(MLHDC dc, const MlBrush& brush) override;
    void setBkMode(MLHDC dc, int mode) override;
    void setTextColor(MLHDC dc, std::uint32_t color) override;
    void setBkColor(MLHDC dc, std::uint32_t color) override;
    bool selectFont(MLHDC dc, const MlFont& font) override;
    void saveObjects(MLHDC dc) override;
    void restoreObjects(MLHDC dc) override;
    gdi::DeviceContext* context(MLHDC dc) override { return find(dc); }
    bool startDoc(MLHDC dc, const std::string& docName, const std::string& outputFile, std::int32_t& jobId) override;
    bool startPage(MLHDC dc) override;
    bool endPage(MLHDC dc) override;
    bool endDoc(MLHDC dc) override;
    bool abortDoc(MLHDC dc) override;
    int systemError() override { return m_systemError; }
    // engine/devices/PlatformPrintDialog.cpp
    bool printDialog(const MlPrintDialogSetup& setup, MlPrintDialogChoice& choice) override;
    bool deletePrintDC(MLHDC dc) override;
    // engine/devices/PlatformDevMode.cpp
    std::vector<std::string> deviceNames() override;
    std::optional<spooler::DeviceSettings> printerSettings(const std::string& device) override;
    bool storePrinterSettings(const std::string& device, const spooler::DeviceSettings& settings) override;
    MLHDC createConfiguredPrinterDC(const std::string& device, const spooler::DeviceSettings& settings) override;
    std::optional<spooler::DeviceSettings> settingsDialog(const spooler::DeviceSettings& start) override;

private:
    struct Entry;

    // The objects kept for a context; made on first use, as a caller's context has none yet.
    Entry& entry(MLHDC dc);
    // One document or page step on a printer context, its failure kept as the system error.
    bool documentStep(MLHDC dc, spooler::Error (spooler::PrinterDC::*step)());

    std::map<MLHDC, std::unique_ptr<Entry>> m_contexts;
    std::set<MLHDC> m_callerPrintDCs;  // contexts of the print dialog that belong to the caller
    int m_systemError = 0;
};
