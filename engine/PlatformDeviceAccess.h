#pragma once

#include "engine/DeviceAccess.h"
#include "platform/spooler/SpoolerError.h"

#include <map>
#include <memory>
#include <vector>

namespace gdi {
class DeviceContext;
}
namespace spooler {
class PrinterDC;
}

// The engine's devices on the platform layers: windows found by their ids, printers of the print
// server, and a table of the contexts made for the engine, each known to callers by its handle.
class PlatformDeviceAccess final : public MlDeviceAccess {
public:
    PlatformDeviceAccess();
    ~PlatformDeviceAccess() override;

    // Takes a context into the table and gives its handle; handles are never handed out twice.
    MLHDC adopt(std::unique_ptr<gdi::DeviceContext> dc);
    // The context of a handle, or null.
    gdi::DeviceContext* find(MLHDC dc) const;

    MLHDC windowDC(MLHWND window) override;
    void releaseWindowDC(MLHWND window, MLHDC dc) override;
    std::string defaultPrinterEntry() override;
    MLHDC createPrinterDC(const std::string& device) override;
    MLHDC createBitmapDC(MLHDC compatible, int width, int height) override;
    void deleteDC(MLHDC dc) override;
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

private:
    struct Entry;

    Entry* entry(MLHDC dc) const;
    // One document or page step on a printer context, its failure kept as the system error.
    bool documentStep(MLHDC dc, spooler::Error (spooler::PrinterDC::*step)());

    std::map<MLHDC, std::unique_ptr<Entry>> m_contexts;
    MLHDC m_last = 0;
    int m_systemError = 0;
};
