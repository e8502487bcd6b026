// The print dialog of the platform's device layer and the contexts it hands out.
#include "engine/devices/PlatformDeviceAccess.h"

#include "engine/devices/OwnApplication.h"
#include "platform/sjis/Sjis.h"
#include "platform/spooler/PrintDialog.h"
#include "platform/spooler/PrinterDC.h"

#include <QWidget>

bool PlatformDeviceAccess::printDialog(const MlPrintDialogSetup& setup, MlPrintDialogChoice& choice)
{
    if (isOwnHostApplication())
        return false;  // cancelled: no one could answer it
    spooler::PrintDialogSetup dialog;
    dialog.owner = setup.owner ? QWidget::find(WId(setup.owner)) : nullptr;
    dialog.minPage = setup.minPage;
    dialog.maxPage = setup.maxPage;
    dialog.firstPage = setup.firstPage;
    dialog.lastPage = setup.lastPage;
    dialog.copies = setup.copies;
    const std::optional<spooler::PrintDialogChoice> chosen = spooler::runPrintDialog(dialog);
    if (!chosen)
        return false;
    choice.device = sjis::fromUnicode(chosen->printerName).toStdString();
    choice.firstPage = chosen->firstPage;
    choice.lastPage = chosen->lastPage;
    choice.copies = chosen->copies;
    choice.settings = chosen->settings;
    // The record carries the copies: the queue makes them, as a printer set up for them does.
    spooler::Result<std::unique_ptr<spooler::PrinterDC>> printer = spooler::PrinterDC::create(chosen->printerName,
                                                                                              chosen->settings);
    choice.dc = printer.ok() ? adopt(std::move(printer.value)) : 0;
    if (choice.dc && setup.forCaller)
        m_callerPrintDCs.insert(choice.dc);
    return true;
}

bool PlatformDeviceAccess::deletePrintDC(MLHDC dc)
{
    // An instance's own context, or one already deleted, is not the caller's to delete.
    if (!m_callerPrintDCs.erase(dc) || !find(dc))
        return false;
    deleteDC(dc);
    return true;
}
