/*
 * Drives the report engine from form records to a finished print job. Print and PrintAll check
 * that their records are CRForm01 and store the form file, then onDefaultPrinter lends them a
 * printer and a window context for the length of the print. Both end in PrintForms, which creates
 * one engine handle, sets and fills a page for each record, and starts the document once, after
 * the first page is set. The install folder and output file are members read during the print, so
 * they have to be set before it.
 */
#include "bridge/RReport.h"

#include "bridge/EngineBinding.h"
#include "bridge/MessageTable.h"
#include "bridge/RForm01.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/contexts/DeviceContextTable.h"
#include "platform/sjis/Sjis.h"
#include "platform/spooler/PrinterDC.h"
#include "platform/spooler/Printers.h"

#include <QDir>
#include <QWidget>

namespace {

// The profile value of the default printer is read into 64 characters.
constexpr qsizetype kProfileValueLength = 64;

// The default printer's name: the profile value up to its first ","; empty when there is none.
QString defaultPrinterName()
{
    // The value is cut to 64 characters before it is split, so a name that is longer than that
    // comes back shortened. "Printer A,driver,port" gives "Printer A".
    const spooler::Result<QString> device = spooler::defaultDevice();
    return device.ok() ? device.value.left(kProfileValueLength).section(QLatin1Char(','), 0, 0) : QString();
}

// A context of the process-wide table, released when the print is over whatever its result.
class TableContext {
public:
    // Handle 0 stands for no context: a null pointer is not adopted, and the destructor then has
    // nothing to release.
    explicit TableContext(std::unique_ptr<gdi::DeviceContext> dc)
        : m_handle(dc ? gdi::contexts::adopt(std::move(dc)) : 0)
    { }
    ~TableContext()
    {
        if (m_handle)
            gdi::contexts::release(m_handle);
    }
    // A copy would release the same handle a second time.
    TableContext(const TableContext&) = delete;
    TableContext& operator=(const TableContext&) = delete;
    std::int32_t handle() const { return m_handle; }

private:
    std::int32_t m_handle;
};

std::unique_ptr<gdi::DeviceContext> printerContext(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    spooler::Result<std::unique_ptr<spooler::PrinterDC>> printer = spooler::PrinterDC::create(name);
    return printer.ok() ? std::move(printer.value) : nullptr;
}

// A printer instance draws on the printer alone; without a window there is no window context.
std::unique_ptr<gdi::DeviceContext> windowContext(std::intptr_t window)
{
    // QWidget::find knows only the widgets of this process, so any other window id gives null and
    // the print goes on without a window context.
    QWidget* widget = window ? QWidget::find(WId(window)) : nullptr;
    return widget ? std::make_unique<gdi::WindowDC>(*widget) : nullptr;
}

// Runs a print on a context of the default printer and one of the window, both released after it.
int onDefaultPrinter(std::intptr_t window, const std::function<int(std::int32_t, std::int32_t)>& print)
{
    // A missing default printer and one that cannot be opened both arrive here as handle 0, so
    // they share one error code. The window context may be 0 and does not stop the print.
    const TableContext printer(printerContext(defaultPrinterName()));
    if (!printer.handle())
        return CRReport::kNoDefaultPrinter;
    const TableContext windowDC(windowContext(window));
    return print(printer.handle(), windowDC.handle());
}

}  // namespace

CRReport::CRReport() = default;
CRReport::~CRReport() = default;

void CRReport::SetInstallDir(const QString& folder)
{
    m_installDir = folder + QDir::separator();
}

void CRReport::SetOutputFile(const QString& path)
{
    m_outputFile = path;
}

QString CRReport::GetErrorString(int code) const
{
    return messagetable::text(messagetable::idOfCode(code));
}

int CRReport::Print(const QString& formFile, CRDBase* record, std::intptr_t window)
{
    // The cast gives null for a null record as well as for a record of another type, so both end
    // in kNoRecord.
    const auto* form = dynamic_cast<const CRForm01*>(record);
    if (!form)
        return kNoRecord;
    m_formFile = formFile;
    return onDefaultPrinter(window, [&](std::int32_t printerDC, std::int32_t windowDC) {
        return PrintForm(window, printerDC, windowDC, *form);
    });
}

int CRReport::PrintAll(const QString& formFile, const QList<const CRDBase*>& records, std::intptr_t window,
                       const std::function<void(qsizetype)>& pagePrinted)
{
    // The whole list is converted before a printer context is opened, so one unsuitable record
    // anywhere in it, or an empty list, returns without a job being started.
    QList<const CRForm01*> forms;
    for (const CRDBase* record : records) {
        const auto* form = dynamic_cast<const CRForm01*>(record);
        if (!form)
            return kNoRecord;
        forms.append(form);
    }
    if (forms.isEmpty())
        return kNoRecord;
    m_formFile = formFile;
    return onDefaultPrinter(window, [&](std::int32_t printerDC, std::int32_t windowDC) {
        return PrintForms(window, printerDC, windowDC, forms, pagePrinted);
    });
}

int CRReport::PrintForm(std::intptr_t window, std::int32_t printerDC, std::int32_t windowDC, const CRForm01& record)
{
    return PrintForms(window, printerDC, windowDC, {&record}, {});
}

int CRReport::PrintForms(std::intptr_t window, std::int32_t printerDC, std::int32_t windowDC,
                         const QList<const CRForm01*>& records, const std::function<void(qsizetype)>& pagePrinted)
{
    const bridge::EngineCalls* ml = bridge::engine();
    if (!ml)
        return ML_ERR_OPEN;
    const std::int32_t h = ml->create(ML_KIND_PRINTER, window, printerDC, windowDC, 0, 0, nullptr);
    if (h <= 0)
        return h;
    // Once the handle exists, an early return goes through this lambda: it closes the handle and
    // passes on the error that ended the print, not the result of close.
    const auto closing = [ml, h](int result) {
        ml->close(h);
        return result;
    };
    for (qsizetype n = 0; n < records.size(); ++n) {
        // The page has to be set before StartDocument, which asks the engine for the orientation
        // and paper of the form now loaded.
        if (const int r = SetPage(h, *records[n]))
            return closing(r);
        // The printer takes the first page's orientation and paper.
        if (n == 0) {
            if (const int r = StartDocument(h))
                return closing(r);
        }
        ml->setLong(h, ML_COLOR_MODE, 1);
        // A value longer than its field gives -72 instead of being cut; the printer tolerates it.
        ml->setLong(h, ML_TRUNCATE, 0);
        ml->setString(h, ML_FILL_CHAR, "");
        if (const int r = PrintPage(h, *records[n]))
            return closing(r);
        // Calling an empty std::function throws, and Print passes one by way of PrintForm.
        if (pagePrinted)
            pagePrinted(n);
    }
    if (const int r = ml->endDoc(h))
        return closing(r);
    // On success the result of close is the result of the print, so a failure there still reaches
    // the caller.
    return ml->close(h);
}

int CRReport::SetPage(std::int32_t handle, const CRForm01& record)
{
    // The converted path is kept in a local so that the pointer handed to the engine stays valid
    // during the call.
    const QByteArray formPath = sjis::fromUnicode(m_installDir + m_formFile);
    return bridge::engine()->setForm(handle, formPath.constData(), record.GetTosu(), "", 100, 0, 0);
}

int CRReport::StartDocument(std::int32_t handle)
{
    const bridge::EngineCalls* ml = bridge::engine();
    // Negative answers are error codes and end the start of the job; 0 and above go into the
    // settings text.
    const std::int32_t orientation = ml->getLong(handle, ML_GET_ORIENTATION);
    if (orientation < 0)
        return orientation;
    const std::int32_t paper = ml->getLong(handle, ML_GET_PAPER_SIZE);
    if (paper < 0)
        return paper;
    // The fields are joined by position, with the unused ones left empty: orientation 1, paper 9
    // and one copy give "1,9,,,,1".
    const QByteArray settings = QByteArray::number(orientation) + ',' + QByteArray::number(paper) + ",,,,"
        + QByteArray::number(m_copies);
    const QByteArray printerName = sjis::fromUnicode(m_printerName);
    if (const int r = ml->setDevMode(handle, 1, printerName.constData(), settings.constData()))
        return r;
    // The job is named after the product.
    const QByteArray documentName = sjis::fromUnicode(QStringLiteral("ぺるたん"));
    const QByteArray output = sjis::fromUnicode(m_outputFile);
    return ml->startDoc(handle, documentName.constData(), output.constData());
}
