/*
 * Holds the one device layer the engine calls through, with an empty layer in place until another
 * is installed. deviceAccess hands out a reference to what current() owns, so a reference kept
 * across installDeviceAccess is no longer valid. The default printer's name is read through
 * whichever layer is installed at the time of the call.
 */
#include "engine/devices/DeviceAccess.h"

#include <cerrno>

namespace {

constexpr int kNoDevice = ENODEV;
constexpr std::size_t kMaxDeviceName = 64;

// No drawing layer: no window has a context, no printer is set, no context has capabilities.
class NoDevices final : public MlDeviceAccess {
public:
    MLHDC windowDC(MLHWND) override { return 0; }
    void releaseWindowDC(MLHWND, MLHDC) override { }
    std::string defaultPrinterEntry() override { return {}; }
    MLHDC createPrinterDC(const std::string&) override { return 0; }
    MLHDC createBitmapDC(MLHDC, int, int) override { return 0; }
    void deleteDC(MLHDC) override { }
    int caps(MLHDC, MlCap) override { return 0; }
    void setPixelMapping(MLHDC) override { }
    // Selecting reports success although nothing is selected, unlike the calls that would have to
    // yield a context or a document.
    bool selectPen(MLHDC, const MlPen&) override { return true; }
    bool selectBrush(MLHDC, const MlBrush&) override { return true; }
    void setBkMode(MLHDC, int) override { }
    void setTextColor(MLHDC, std::uint32_t) override { }
    void setBkColor(MLHDC, std::uint32_t) override { }
    bool selectFont(MLHDC, const MlFont&) override { return true; }
    void saveObjects(MLHDC) override { }
    void restoreObjects(MLHDC) override { }
    gdi::DeviceContext* context(MLHDC) override { return nullptr; }
    bool startDoc(MLHDC, const std::string&, const std::string&, std::int32_t&) override { return false; }
    bool startPage(MLHDC) override { return false; }
    bool endPage(MLHDC) override { return false; }
    bool endDoc(MLHDC) override { return false; }
    bool abortDoc(MLHDC) override { return false; }
    // Fixed, so a document or page call refused by this layer reads as a missing device.
    int systemError() override { return kNoDevice; }
    bool printDialog(const MlPrintDialogSetup&, MlPrintDialogChoice&) override { return false; }
    bool deletePrintDC(MLHDC) override { return false; }
    std::vector<std::string> deviceNames() override { return {}; }
    std::optional<spooler::DeviceSettings> printerSettings(const std::string&) override { return std::nullopt; }
    bool storePrinterSettings(const std::string&, const spooler::DeviceSettings&) override { return false; }
    MLHDC createConfiguredPrinterDC(const std::string&, const spooler::DeviceSettings&) override { return 0; }
    std::optional<spooler::DeviceSettings> settingsDialog(const spooler::DeviceSettings&) override
    {
        return std::nullopt;
    }
};

// Never destroyed: an instance that ends as the process ends still reaches it.
std::unique_ptr<MlDeviceAccess>& current()
{
    // Made on first use, so a call from another file's static initialisation finds a layer too.
    static auto* const access = new std::unique_ptr<MlDeviceAccess>(std::make_unique<NoDevices>());
    return *access;
}

}  // namespace

MlDeviceAccess& deviceAccess()
{
    return *current();
}

void installDeviceAccess(std::unique_ptr<MlDeviceAccess> access)
{
    // The holder is never left null, because deviceAccess dereferences it without a test.
    current() = access ? std::move(access) : std::make_unique<NoDevices>();
}

std::string defaultPrinterDevice()
{
    // The limit is in bytes and applies to the whole entry before the comma is looked for, so a
    // comma after byte 64 is not seen.
    const std::string entry = deviceAccess().defaultPrinterEntry().substr(0, kMaxDeviceName);
    // Without a comma find gives npos and the whole entry is kept. Trail bytes of CP932 start at
    // 0x40, so a comma byte is never half of a character.
    return entry.substr(0, entry.find(','));
}
