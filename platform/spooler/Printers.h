#pragma once

#include "platform/gdi/PdfPrinterDC.h"
#include "platform/spooler/SpoolerError.h"

#include <QList>
#include <QString>

namespace spooler {

struct QueueOnServer;

// A print queue of the server.
struct PrinterInfo {
    QString name;
    QString driver;  // the queue's make and model
    QString port;  // the queue's device address
    bool isDefault = false;
};

// Every queue of the server; ServerUnavailable when it cannot be asked.
Result<QList<PrinterInfo>> printers();
// NoDefaultPrinter when the server has no default destination.
Result<PrinterInfo> defaultPrinter();
// UnknownPrinter when no queue has that name.
Result<PrinterInfo> findPrinter(const QString& name);

// The profile text of a printer, "name,driver,port".
QString deviceText(const PrinterInfo& printer);
// The profile text of the default printer (the value of section "Windows", key "device").
Result<QString> defaultDevice();

// The paper, resolution and colour a queue prints with by default. A queue that does not
// tell keeps the fallbacks of PageFormat.
Result<gdi::PageFormat> defaultFormat(const QString& name);
// The same of a queue already asked.
gdi::PageFormat defaultFormat(const QueueOnServer& queue);

}  // namespace spooler
