#pragma once

#include "bridge/RMirelAccessApi.h"

#include <QList>
#include <QString>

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

private:
    int PrintForm(std::intptr_t window, std::int32_t printerDC, std::int32_t windowDC, const CRForm01& record);
    int PrintForms(std::intptr_t window, std::int32_t printerDC, std::int32_t windowDC,
                   const QList<const CRForm01*>& records, const std::function<void(qsizetype)>& pagePrinted);
    int SetPage(std::int32_t handle, const CRForm01& record);
    int StartDocument(std::int32_t handle);
    int PrintPage(std::int32_t handle, const CRForm01& record);

    QString m_installDir;
    QString m_formFile;
    int m_copies = 1;
    QString m_printerName;
    QString m_outputFile;
};
