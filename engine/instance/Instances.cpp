/*
 * Creates instances, and finds or closes them by handle. create() first gathers the contexts the
 * kind needs, taking a window or printer context itself where the caller gave none, then hands
 * them to a new MlContext and enters it in MlHandleTable. Until that hand-over an ObtainedDC gives
 * a context back on an early return; afterwards the MlContext does. Failures of the creation go
 * through fail(), which keeps the code as the open error while the caller sees ML_ERR_OPEN.
 */
#include "engine/instance/Instances.h"

#include "engine/devices/DeviceAccess.h"
#include "engine/instance/HandleTable.h"
#include "engine/instance/MlContext.h"
#include "engine/outputs/OpenError.h"

#include <memory>
#include <new>

namespace {

// A context the creation obtained, given back unless the new instance takes it over.
class ObtainedDC {
public:
    enum class Kind { None, Window, Printer };

    ObtainedDC() = default;
    ObtainedDC(Kind kind, MLHWND window, MLHDC dc) : m_kind(kind), m_window(window), m_dc(dc) { }
    ObtainedDC(ObtainedDC&& other) noexcept { *this = std::move(other); }
    ObtainedDC& operator=(ObtainedDC&& other) noexcept
    {
        // Swapping leaves the former context in other, whose destructor gives it back, so no
        // context is released twice.
        std::swap(m_kind, other.m_kind);
        std::swap(m_window, other.m_window);
        std::swap(m_dc, other.m_dc);
        return *this;
    }
    ~ObtainedDC()
    {
        if (m_kind == Kind::Window)
            deviceAccess().releaseWindowDC(m_window, m_dc);
        else if (m_kind == Kind::Printer)
            deviceAccess().deleteDC(m_dc);
    }
    bool owned() const { return m_kind != Kind::None; }
    // The instance owns it from now on.
    void handOver() { m_kind = Kind::None; }

private:
    Kind m_kind = Kind::None;
    MLHWND m_window = 0;
    MLHDC m_dc = 0;
};

std::int32_t fail(int code)
{
    setOpenError(code);
    return ML_ERR_OPEN;
}

}  // namespace

namespace mlinstances {

std::int32_t create(int kind, MLHWND window, MLHDC printerDC, MLHDC windowDC, bool openOnly, const Output& output)
{
    setOpenError(0);
    if (kind < ML_KIND_WINDOW || kind > (openOnly ? ML_KIND_PRINTER : ML_KIND_RECORD))
        return fail(ML_ERR_OPEN_KIND);

    MlDeviceAccess& devices = deviceAccess();
    ObtainedDC obtainedWindow;
    ObtainedDC obtainedPrinter;
    // These kinds draw on the window's context and take the printer's as reference. A printer
    // instance may come without a context and gets one when its document starts.
    if (kind != ML_KIND_PRINTER) {
        if (!window)
            return fail(ML_ERR_OPEN_NO_WINDOW);
        if (!windowDC) {
            windowDC = devices.windowDC(window);
            if (!windowDC)
                return fail(ML_ERR_OPEN_WINDOW_DC);
            obtainedWindow = ObtainedDC(ObtainedDC::Kind::Window, window, windowDC);
        }
        if (!printerDC) {
            const std::string device = defaultPrinterDevice();
            if (device.empty())
                return fail(ML_ERR_OPEN_NO_DEFAULT_PRINTER);
            printerDC = devices.createPrinterDC(device);
            if (!printerDC)
                return fail(ML_ERR_OPEN_PRINTER_DC);
            obtainedPrinter = ObtainedDC(ObtainedDC::Kind::Printer, 0, printerDC);
        }
    }

    std::unique_ptr<MlContext> context(new (std::nothrow) MlContext);
    if (!context)
        return fail(ML_ERR_OPEN_MEMORY);
    // owned() is read here, before handOver() clears it. MlContext::create() takes the contexts
    // and flags before its first check that can fail, so after a failure the context's destructor
    // gives them back.
    const MlContext::Creation creation{
        kind,         window,        printerDC,  windowDC, obtainedWindow.owned(), obtainedPrinter.owned(),
        output.width, output.height, output.path};
    obtainedWindow.handOver();
    obtainedPrinter.handOver();
    if (const int rc = context->create(creation))
        return fail(rc);
    const std::int32_t handle = MlHandleTable::instance().add(std::move(context));
    return handle ? handle : fail(ML_ERR_OPEN_MEMORY);
}

MlHandleTable::Call find(std::int32_t handle)
{
    return MlHandleTable::instance().enter(handle);
}

// The instance goes even when its record file cannot be written; the failure is the result.
int close(std::int32_t handle)
{
    // The Call is held past remove(), so the instance stays in existence until this function
    // returns.
    const MlHandleTable::Call context = find(handle);
    if (!context)
        return context.refusal();
    const int finished = context->finish();
    MlHandleTable::instance().remove(handle);
    return finished;
}

}  // namespace mlinstances
