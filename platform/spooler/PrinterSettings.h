#pragma once

#include "platform/gdi/PdfPrinterDC.h"
#include "platform/spooler/DeviceSettings.h"
#include "platform/spooler/SpoolerError.h"

#include <QString>

namespace spooler {

// A printer's defaults as a device settings record: the user's defaults of the queue over the
// queue's own. A record stored by storeDefaults marks the fields it marked then; otherwise the
// fields the defaults give are marked, the paper from the queue's media default when the user
// names none. UnknownPrinter when no queue has that name.
Result<DeviceSettings> printerSettings(const QString& name);

// Stores a record as the user's defaults of the queue (the user's lpoptions): the marked fields'
// attributes replace the user's values, unmarked fields drop theirs, the private options are kept.
// StoreFailed when the defaults cannot be written.
Error storeDefaults(const QString& name, const DeviceSettings& settings);

// What a context on the queue prints with under a record: the queue's paper, resolution and colour
// as the record changes them, and the unprintable margins of that paper in device pixels.
struct QueueFormat {
    gdi::PageFormat page;
    int marginLeft = 0;
    int marginTop = 0;
};
Result<QueueFormat> queueFormat(const QString& name, const DeviceSettings& settings);

}  // namespace spooler
