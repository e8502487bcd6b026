/*
 * Runs Qt's print dialog and reports what the user chose as plain values plus a settings record.
 * The dialog and the later reading share one QPrinter: presetPages and the copy count prepare it,
 * the dialog changes it, and choiceOf reads it after acceptance. The record starts from the
 * defaults of the chosen queue, which is known only once the dialog has closed, and the dialog's
 * values are laid over them.
 */
#include "platform/spooler/PrintDialog.h"

#include "platform/spooler/PrinterSettings.h"
#include "platform/spooler/SettingsOptions.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QThread>

#include <algorithm>

namespace spooler {
namespace {

bool canShowDialogs()
{
    const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    return application && QThread::currentThread() == application->thread();
}

// Numbers the engine's callers are told as shorts.
constexpr int kMaxPage = 32767;

void presetPages(QPrintDialog& dialog, const PrintDialogSetup& setup)
{
    // Always on (setMinMax turns it on as well): without it Qt hands a chosen range to the print
    // server instead of to the caller, who draws the pages itself.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    const bool range = setup.firstPage > 0 && setup.firstPage <= setup.lastPage;
    // The limits are put in order first and then widened to hold the range. Limits 5 to 10 with a
    // range of 2 to 12 become 2 to 12; limits 5 to 3 without a range become 5 to 5.
    int low = std::max(setup.minPage, 1);
    int high = setup.maxPage > 0 ? std::max(setup.maxPage, low) : kMaxPage;
    if (range) {
        low = std::min(low, setup.firstPage);
        high = std::max(high, setup.lastPage);
    }
    dialog.setMinMax(low, high);
    if (range) {
        dialog.setFromTo(setup.firstPage, setup.lastPage);
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    }
}

// The record's duplex value: 1 for one-sided, 2 for the long edge, 3 for the short edge. The
// automatic mode is recorded as the long edge.
std::int16_t duplexOf(QPrinter::DuplexMode mode)
{
    switch (mode) {
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto:
        return 2;
    case QPrinter::DuplexShortSide:
        return 3;
    default:
        return 1;
    }
}

// The queue's record under what the dialog set; the queue's private options stay as they are.
DeviceSettings settingsOf(const QPrinter& printer, int copies)
{
    // A queue whose defaults cannot be read does not spoil the choice: the record then starts
    // empty and holds just what is set below.
    const Result<DeviceSettings> queue = printerSettings(printer.printerName());
    DeviceSettings settings = queue.ok() ? queue.value : DeviceSettings{};
    settings.deviceName = printer.printerName();
    const QPageLayout layout = printer.pageLayout();
    settings.set(Field::Orientation, layout.orientation() == QPageLayout::Landscape ? 2 : 1);
    const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
    setPaper(settings, MediaSize{int(paper.width() * 100 + 0.5), int(paper.height() * 100 + 0.5)});
    settings.set(Field::Copies, std::int16_t(copies));
    settings.set(Field::Color, printer.colorMode() == QPrinter::Color ? 2 : 1);
    settings.set(Field::Duplex, duplexOf(printer.duplex()));
    settings.set(Field::Collate, printer.collateCopies() ? 1 : 0);
    return settings;
}

PrintDialogChoice choiceOf(const QPrinter& printer)
{
    PrintDialogChoice choice;
    choice.printerName = printer.printerName();
    if (printer.printRange() == QPrinter::PageRange) {
        choice.firstPage = printer.fromPage();
        choice.lastPage = printer.toPage();
    }
    // The bound also protects the 16-bit copies field filled by settingsOf: 40000 copies become
    // 32767 here instead of wrapping to a negative number there.
    choice.copies = std::clamp(printer.copyCount(), 1, kMaxPage);
    choice.settings = settingsOf(printer, choice.copies);
    return choice;
}

}  // namespace

std::optional<PrintDialogChoice> runPrintDialog(const PrintDialogSetup& setup)
{
    if (!canShowDialogs())
        return std::nullopt;
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(std::max(setup.copies, 1));
    QPrintDialog dialog(&printer, setup.owner ? setup.owner->window() : nullptr);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    presetPages(dialog, setup);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return choiceOf(printer);
}

}  // namespace spooler
