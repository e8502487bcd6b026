/*
 * Carries a settings record into a QPrinter, lets the user change it in Qt's page set-up dialog
 * and reads the result back into a copy. The QPrinter is the go-between: paper and orientation are
 * put on it before the dialog opens and taken from its layout once the user accepts.
 */
#include "platform/spooler/PageSetupDialog.h"

#include "platform/spooler/SettingsOptions.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>

namespace spooler {
namespace {

bool canShowDialogs()
{
    // A plain QCoreApplication fails the cast, and widgets may only be used on the application's
    // own thread.
    const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    return application && QThread::currentThread() == application->thread();
}

QPageSize pageSizeOf(const DeviceSettings& settings)
{
    const std::optional<MediaSize> size = sizeOfMedia(mediaOf(settings));
    // An invalid page size tells the caller to leave the printer's own paper in place.
    if (!size)
        return {};
    // Media sizes come in hundredths of a millimetre.
    return QPageSize(QSizeF(size->width / 100.0, size->length / 100.0), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
}

}  // namespace

std::optional<DeviceSettings> runPageSetupDialog(const DeviceSettings& start)
{
    if (!canShowDialogs())
        return std::nullopt;
    QPrinter printer(QPrinterInfo::printerInfo(start.deviceName), QPrinter::HighResolution);
    if (const QPageSize size = pageSizeOf(start); size.isValid())
        printer.setPageSize(size);
    if (start.has(Field::Orientation))
        printer.setPageOrientation(start.value(Field::Orientation) == 2 ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    QPageSetupDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    DeviceSettings chosen = start;
    const QPageLayout layout = printer.pageLayout();
    chosen.set(Field::Orientation, layout.orientation() == QPageLayout::Landscape ? 2 : 1);
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    // Back to hundredths of a millimetre: 215.9 mm becomes 21590, rounded because the
    // floating-point product may fall just below it.
    setPaper(chosen, MediaSize{qRound(mm.width() * 100), qRound(mm.height() * 100)});
    return chosen;
}

}  // namespace spooler
