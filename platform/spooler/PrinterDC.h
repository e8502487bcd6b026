#pragma once

#include "platform/gdi/PdfPrinterDC.h"
#include "platform/spooler/DeviceSettings.h"
#include "platform/spooler/SpoolerError.h"

#include <QString>

#include <memory>

class QSaveFile;
class QTemporaryFile;

namespace spooler {

// The context of a named print queue. A document becomes one job of the server: startDoc
// creates the job (so its identifier is known from the start), the pages are drawn into a PDF
// and endDoc sends that PDF as the job's one document. A document with an output file is
// written there as a PDF instead and makes no job.
class PrinterDC : public gdi::PdfPrinterDC {
public:
    // The queue's defaults (printerSettings).
    static Result<std::unique_ptr<PrinterDC>> create(const QString& printerName);
    // The queue under a device settings record: its paper, orientation, resolution and colour draw
    // the pages, its marked fields and private options go to every job as attributes, and the
    // paper's unprintable margins are the physical offsets.
    static Result<std::unique_ptr<PrinterDC>> create(const QString& printerName, const DeviceSettings& settings);
    // The paper and resolution given.
    static Result<std::unique_ptr<PrinterDC>> create(const QString& printerName, const gdi::PageFormat& format);
    // A context on no queue, whose documents can only be written to an output file: it needs no
    // print server.
    static std::unique_ptr<PrinterDC> createForFile(const gdi::PageFormat& format);
    ~PrinterDC() override;

    const QString& printerName() const { return m_printerName; }
    int copies() const { return m_copies; }
    void setCopies(int copies);

    // Starts the document and no page yet. `title` names the job.
    Error startDoc(const QString& title, const QString& outputFile = {});
    Error startPage();
    Error endPage();
    Error endDoc();
    // Discards the document: the job is cancelled, an output file left as it was.
    Error abortDoc();

    // The job of the current or last document; 0 for none and for file output.
    int jobId() const { return m_jobId; }

private:
    PrinterDC(const QString& printerName, const gdi::PageFormat& format);
    Error submit();
    // Drops whatever document is open; false when its job could not be cancelled.
    bool discard();

    QString m_printerName;
    QString m_title;
    int m_copies = 1;
    QList<QueueOption> m_jobOptions;
    int m_jobId = 0;
    std::unique_ptr<QTemporaryFile> m_spool;
    std::unique_ptr<QSaveFile> m_file;
};

}  // namespace spooler
