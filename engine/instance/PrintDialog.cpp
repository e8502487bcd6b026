// The print dialog: a printer for an instance (mlPrintDialog) or a context for the caller (mlGetPrintDC).
#include "engine/instance/PrintDialog.h"

#include "engine/devices/DeviceAccess.h"
#include "engine/devices/PrintDialogText.h"
#include "engine/instance/MlContext.h"
#include "engine/outputs/OpenError.h"
#include "platform/sjis/Sjis.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype kMaxDeviceName = 64;

MlPrintDialogSetup setupOf(const char* buffer, MLHWND owner, bool forCaller)
{
    const mlprintdialog::Presets presets = mlprintdialog::parsePresets(
        QByteArrayView(buffer, qsizetype(std::strlen(buffer))));
    MlPrintDialogSetup setup;
    setup.owner = owner;
    setup.minPage = presets.minPage;
    setup.maxPage = presets.maxPage;
    setup.firstPage = presets.firstPage;
    setup.lastPage = presets.lastPage;
    setup.copies = presets.copies;
    setup.forCaller = forCaller;
    return setup;
}

// The instance keeps 64 bytes of a device name; the caller is told the name the instance keeps.
QByteArray deviceNameOf(const MlPrintDialogChoice& choice)
{
    return sjis::cutBytes(QByteArrayView(choice.device.data(), qsizetype(choice.device.size())), kMaxDeviceName);
}

int writeChoice(const QByteArray& device, const MlPrintDialogChoice& choice, char* buffer)
{
    const QByteArray text = mlprintdialog::choiceText(device, choice.firstPage, choice.lastPage, choice.copies);
    std::copy_n(text.constData(), text.size() + 1, buffer);
    return int(text.size());
}

}  // namespace

int MlContext::printDialog(char* buffer)
{
    if (m_binding.kind != ML_KIND_PRINTER)
        return 0;
    // A started document, or a bitmap made on the printer, holds on to the printer it has.
    if (!m_printerName.isEmpty() || m_documentStarted || drawsOnBitmap())
        return ML_ERR_PRINTER_CHOSEN;
    if (!buffer)
        return ML_ERR_PARAMETER;
    MlDeviceAccess& devices = deviceAccess();
    MlPrintDialogChoice choice;
    if (!devices.printDialog(setupOf(buffer, m_binding.window, false), choice))
        return ML_ERR_DIALOG_CANCELLED;
    if (!choice.dc)
        return ML_ERR_DC_CREATE;
    // A context the caller gave stays the caller's, neither used further nor deleted.
    if (const int rc = usePrinterContext(choice.dc, deviceNameOf(choice).toStdString()))
        return rc;
    // The defaults change for every program; a failure there shows only in the open error.
    if (m_dialogToPrinter && !devices.storePrinterSettings(choice.device, choice.settings))
        setOpenError(devices.systemError());
    return writeChoice(m_printerName, choice, buffer);
}

namespace mlprintdialog {

MLHDC getPrintDC(char* buffer)
{
    if (!buffer)
        return 0;
    MlPrintDialogChoice choice;
    if (!deviceAccess().printDialog(setupOf(buffer, 0, true), choice) || !choice.dc)
        return 0;
    writeChoice(deviceNameOf(choice), choice, buffer);
    return choice.dc;
}

int deletePrintDC(MLHDC dc)
{
    return deviceAccess().deletePrintDC(dc) ? 0 : ML_ERR_DC_DELETE;
}

}  // namespace mlprintdialog
