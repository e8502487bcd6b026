#pragma once

#include "bridge/PaperFit.h"
#include "bridge/PrintCause.h"
#include "bridge/RMirelAccessApi.h"

#include <QImage>
#include <QList>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

class CRDBase;
class CRForm01;

// Prints one form data record on the default printer through the report engine: the form page
// of the record's runner count, the printer set to that page's orientation and paper, every value
// written into the field of its name, one page, one job.
class RMIRELACCESS_API CRReport {
public:
    // The bridge's own codes beside the engine's.
    static constexpr int kNoDefaultPrinter = -1001;
    static constexpr int kNoRecord = -1002;

    CRReport();
    CRReport(const CRReport&) = delete;
    CRReport& operator=(const CRReport&) = delete;
    virtual ~CRReport();

    // Form files are looked up in this folder; the system's separator is appended.
    void SetInstallDir(const QString& folder);
    // Ours: a file the document is written to as a PDF instead of the printer; empty (the
    // default) prints.
    void SetOutputFile(const QString& path);
    // 0, or the first error code met.
    int Print(const QString& formFile, CRDBase* record, std::intptr_t window);
    // Ours: the records as the pages of one document, in their order (one job, or one PDF file),
    // each on the form page of its runner count; the printer is set up from the first. Calls
    // `pagePrinted` with each record's index once its page is drawn. 0, or the first error code
    // met, which prints nothing.
    int PrintAll(const QString& formFile, const QList<const CRDBase*>& records, std::intptr_t window,
                 const std::function<void(qsizetype)>& pagePrinted = {});
    // The message of a code; empty for a code without one.
    QString GetErrorString(int code) const;
    // Ours: the paper every page is printed on, a paper size code; 0 (the default) is the form
    // page's own, or the largest paper the default printer takes when it does not take that one.
    // A page on paper of another size is scaled to fit it whole, centred.
    void SetPaper(int paper);
    // Ours: asks the print under way (on another thread) to give up its document at its next step.
    void Cancel();
    // Ours: why the last print failed, in words a user can act on; empty when its code says all.
    QString GetLastCause() const;
    // Ours: a record's page as the engine's bitmap instance draws it at `dpi` dots per inch, on the
    // paper set, for a window of the caller's; a null image when it fails, `code` then says why.
    // Needs no printer.
    QImage DrawPage(const QString& formFile, const CRDBase* record, std::intptr_t window, int dpi, int& code);

private:
    int printing(const QList<const CRForm01*>& records, std::intptr_t window,
                 const std::function<void(qsizetype)>& pagePrinted);
    int checkQueue(QByteArrayList& media);
    int PrintForm(std::intptr_t window, std::int32_t printerDC, std::int32_t windowDC, const CRForm01& record);
    int printForms(std::intptr_t window, std::int32_t printerDC, std::int32_t windowDC,
                   const QList<const CRForm01*>& records, const std::function<void(qsizetype)>& pagePrinted,
                   const QByteArrayList& media);
    int setPage(std::int32_t handle, const CRForm01& record, const paperfit::PageFit& fit);
    // Loads the first record's page and places it on its paper; the page's orientation in `orientation`.
    int placePage(std::int32_t handle, const CRForm01& record, const QByteArrayList& media, int& orientation);
    int startDocument(std::int32_t handle, std::int32_t printerDC, int orientation);
    int PrintPage(std::int32_t handle, const CRForm01& record);
    int failed(PrintCause cause, int code);

    QString m_installDir;
    QString m_formFile;
    int m_copies = 1;
    QString m_printerName;
    QString m_outputFile;
    int m_paper = 0;
    std::atomic<bool> m_cancelled = false;
    // The last print's cause of failure, its queue and paper.
    PrintCause m_cause = PrintCause::None;
    QString m_causeQueue;
    int m_causePaper = 0;
    // Where the document's pages go on their paper, and the paper the default printer has loaded.
    paperfit::PageFit m_fit;
    QByteArray m_defaultMedia;
};
