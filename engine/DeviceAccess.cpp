/*
 * Keeps the one device layer the engine draws and prints through, in a static that deviceAccess
 * hands out by reference and installDeviceAccess swaps. It starts as a layer without devices, so a
 * caller can ask for a context before anything is installed.
 */
#include "engine/DeviceAccess.h"

namespace {

// No drawing layer: no window has a context, no printer is set, no context has capabilities.
class NoDevices final : public MlDeviceAccess {
public:
    MLHDC windowDC(MLHWND) override { return 0; }
    void releaseWindowDC(MLHWND, MLHDC) override {}
    std::string defaultPrinterEntry() override { return {}; }
    MLHDC createPrinterDC(const std::string&) override { return 0; }
    void deleteDC(MLHDC) override {}
    int caps(MLHDC, MlCap) override { return 0; }
    void setPixelMapping(MLHDC) override {}
    bool selectPen(MLHDC, const MlPen&) override { return true; }
    bool selectBrush(MLHDC, const MlBrush&) override { return true; }
    void setBkMode(MLHDC, int) override {}
    void setTextColor(MLHDC, std::uint32_t) override {}
    void setBkColor(MLHDC, std::uint32_t) override {}
};

std::unique_ptr<MlDeviceAccess>& current()
{
    static std::unique_ptr<MlDeviceAccess> access = std::make_unique<NoDevices>();
    return access;
}

}  // namespace

MlDeviceAccess& deviceAccess()
{
    return *current();
}

void installDeviceAccess(std::unique_ptr<MlDeviceAccess> access)
{
    // The pointer is never left null, because deviceAccess dereferences it untested. A reference
    // fetched earlier dangles after the swap.
    current() = access ? std::move(access) : std::make_unique<NoDevices>();
}
