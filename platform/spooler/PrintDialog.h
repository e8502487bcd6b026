#pragma once

#include "platform/spooler/DeviceSettings.h"

#include <QString>

#include <optional>

class QWidget;

namespace spooler {

// What the print dialog opens with. The user may choose pages from minPage (at least 1) to
// maxPage (32767 when 0); the range firstPage to lastPage is shown chosen when it is one
// (0 < firstPage <= lastPage), and the limits widen to hold it.
struct PrintDialogSetup {
    QWidget* owner = nullptr;
    int minPage = 0;
    int maxPage = 0;
    int firstPage = 0;
    int lastPage = 0;
    int copies = 1;
};

// What the user chose: the queue, the pages (0 and 0 for all of them), the copies, and the queue's
// settings record with the dialog's fields set and marked (orientation, paper, copies, colour,
// duplex, collate).
struct PrintDialogChoice {
    QString printerName;
    int firstPage = 0;
    int lastPage = 0;
    int copies = 1;
    DeviceSettings settings;
};

// Shows the print dialog of the server's queues, modal, without "print to file" (a printer context
// prints on its queue) and without "selection" (a form has none). Nullopt when the user cancels,
// and when this thread has no widget application to show a dialog in.
std::optional<PrintDialogChoice> runPrintDialog(const PrintDialogSetup& setup);

}  // namespace spooler
