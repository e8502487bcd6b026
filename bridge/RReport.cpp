/*
 * Runs a print from the caller's records to the engine and turns what goes wrong into a code and a
 * cause. Print and PrintAll check the records, then printing picks the target, a file or the
 * default queue, and makes the device contexts; printForms drives the engine through create, page
 * placement, document start, the pages, document end and close. DrawPage takes the same steps with
 * a bitmap instance and reads the picture back. The first page decides paper, orientation and fit,
 * which m_fit carries to the document start and the later pages. A result of 0 means success, and
 * the first other code ends the work.
 */
#include "bridge/RReport.h"

#include "bridge/EngineBinding.h"
#include "bridge/MessageTable.h"
#include "bridge/RForm01.h"
#include "platform/gdi/BitmapDC.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/contexts/DeviceContextTable.h"
#include "platform/sjis/Sjis.h"
#include "platform/spooler/CupsHandles.h"
#include "platform/spooler/PrinterDC.h"
#include "platform/spooler/QueueReadiness.h"
#include "platform/spooler/SettingsOptions.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <cmath>

namespace {

// A context of the process-wide table, released when the print is over whatever its result.
class TableContext {
public:
    // Takes over the context and leaves it to the table, keeping just the handle; a null context
    // gives handle 0, which the callers read as no context.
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
    // The error itself is dropped here; printing asks the spooler afterwards whether the server
    // stopped answering.
    return printer.ok() ? std::move(printer.value) : nullptr;
}

// A printer instance draws on the printer alone; without a window there is no window context.
std::unique_ptr<gdi::DeviceContext> windowContext(std::intptr_t window)
{
    // QWidget::find gives null for an id that is no widget of this process, which also ends in no
    // window context.
    QWidget* widget = window ? QWidget::find(WId(window)) : nullptr;
    return widget ? std::make_unique<gdi::WindowDC>(*widget) : nullptr;
}

// The paper and orientation of a page as a context draws it.
gdi::PageFormat pageFormat(int paper, int orientation, int width, int height)
{
    // An A4 entry of 21000 by 29700 becomes 210 by 297 mm; a paper code without an entry falls
    // back on the form page's measures, where 2100 becomes 210 mm.
    gdi::PageFormat format;
    const std::optional<spooler::MediaSize> size = spooler::sizeOfPaper(paper);
    // Sizes of the table in hundredths of a millimetre, the page's own in tenths.
    const QSizeF portrait = size ? QSizeF(size->width / 100.0, size->length / 100.0)
                                 : QSizeF(width / 10.0, height / 10.0);
    // The shorter side is made the width because the format states orientation separately; a
    // landscape page given as 297 by 210 would otherwise be turned twice. FuzzyMatch lets Qt take
    // a standard size that is nearly equal.
    format.pageSize = QPageSize(
        QSizeF(std::min(portrait.width(), portrait.height()), std::max(portrait.width(), portrait.height())),
        QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    format.orientation = orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    return format;
}

// The cause behind a code the engine gave, from the system error it kept.
PrintCause causeOfOpenError(int openError)
{
    if (openError == ETIMEDOUT)
        return PrintCause::ServerNotAnswering;
    if (openError == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        return PrintCause::QueueRefusing;
    // None leaves the engine's code to speak for itself.
    return PrintCause::None;
}

PrintCause causeOfServer(spooler::Error error)
{
    // Errors without a case of their own, including ones added later, are reported as no printer.
    switch (error) {
    case spooler::Error::ServerNotAnswering:
        return PrintCause::ServerNotAnswering;
    case spooler::Error::ServerUnavailable:
        return PrintCause::ServerUnavailable;
    default:
        return PrintCause::NoPrinter;
    }
}

// A window's context is made on the window's thread only; a print on another draws on the printer alone.
std::unique_ptr<gdi::DeviceContext> windowContextHere(std::intptr_t window)
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() ? windowContext(window) : nullptr;
}

// The engine's bitmap page is first made this size (hundredths of a millimetre), then the paper's:
// an inch, a pixel even at 1 dpi.
constexpr int kFirstBitmapSide = 2540;

// The page bitmap the engine wrote, read whatever its size.
QImage readBitmap(const QString& path)
{
    QImageReader reader(path, "BMP");
    // Zero lifts Qt's limit on the memory of one image, which a big page can exceed: A3 at 600 dpi
    // is about 7016 by 9921 pixels, some 265 MiB at four bytes each.
    reader.setAllocationLimit(0);
    return reader.read();
}

}  // namespace

CRReport::CRReport() = default;
CRReport::~CRReport() = default;

void CRReport::SetInstallDir(const QString& folder)
{
    // setPage joins this directly with the form file's name, hence the separator at the end.
    m_installDir = folder + QDir::separator();
}

void CRReport::SetOutputFile(const QString& path)
{
    // Stays in force for later prints until it is set to an empty path.
    m_outputFile = path;
}

void CRReport::SetPaper(int paper)
{
    m_paper = paper;
}

void CRReport::Cancel()
{
    // An atomic flag, since the print runs on another thread. printForms looks at it before each
    // page and before ending the document; printing clears it at its start, so a request made
    // earlier has no effect.
    m_cancelled = true;
}

QString CRReport::GetErrorString(int code) const
{
    return messagetable::text(messagetable::idOfCode(code));
}

QString CRReport::GetLastCause() const
{
    return causeText(m_cause, m_causeQueue, paperfit::paperName(m_causePaper));
}

int CRReport::Print(const QString& formFile, CRDBase* record, std::intptr_t window)
{
    // The cast gives null both for a null pointer and for a record of another type, so one test
    // covers the two.
    const auto* form = dynamic_cast<const CRForm01*>(record);
    if (!form)
        return kNoRecord;
    m_formFile = formFile;
    return printing({form}, window, {});
}

int CRReport::PrintAll(const QString& formFile, const QList<const CRDBase*>& records, std::intptr_t window,
                       const std::function<void(qsizetype)>& pagePrinted)
{
    // Every record is checked before the print starts, so a wrong one at the end of the list does
    // not leave the earlier pages printed.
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
    return printing(forms, window, pagePrinted);
}

int CRReport::failed(PrintCause cause, int code)
{
    // Stores the cause and passes the code through, so that a caller can do both in one return
    // statement.
    m_cause = cause;
    return code;
}

// A document for a file needs no printer and no print server: its context takes the form's paper.
// One for the printer goes to the default printer once the server says it can take a job.
int CRReport::printing(const QList<const CRForm01*>& records, std::intptr_t window,
                       const std::function<void(qsizetype)>& pagePrinted)
{
    // Clears what the previous print left, so that GetLastCause and the paper choice speak of this
    // one.
    m_cause = PrintCause::None;
    m_causeQueue.clear();
    m_causePaper = 0;
    m_defaultMedia.clear();
    m_cancelled = false;
    // Lives to the end of the function, as do the contexts below: printForms closes the engine's
    // instance before it returns, so the handles outlast their use.
    const TableContext windowDC(windowContextHere(window));
    if (!m_outputFile.isEmpty()) {
        // Made without a page format, because the paper is known only once the form is loaded;
        // startDocument sets it.
        const TableContext file(spooler::PrinterDC::createForFile({}));
        return printForms(window, file.handle(), windowDC.handle(), records, pagePrinted, {});
    }
    QByteArrayList media;
    // Has to come before the context is made, as it also fills m_causeQueue with the name of the
    // queue to open.
    if (const int r = checkQueue(media))
        return r;
    const TableContext printer(printerContext(m_causeQueue));
    // The server may have gone silent since the queue was checked, so this is asked again before
    // the blame falls on the printer.
    if (!printer.handle())
        return failed(spooler::serverStoppedAnswering() ? PrintCause::ServerNotAnswering : PrintCause::NoPrinter,
                      kNoDefaultPrinter);
    return printForms(window, printer.handle(), windowDC.handle(), records, pagePrinted, media);
}

int CRReport::checkQueue(QByteArrayList& media)
{
    const spooler::Result<spooler::QueueReadiness> queue = spooler::defaultQueueReadiness();
    if (!queue.ok())
        return failed(causeOfServer(queue.error), kNoDefaultPrinter);
    // Kept before the tests below, so the message about a refusing or stopped queue can name it.
    m_causeQueue = queue.value.name;
    // Tested before the stopped state: a queue that is both is reported as refusing.
    if (!queue.value.acceptingJobs)
        return failed(PrintCause::QueueRefusing, ML_ERR_PRINT_START);
    if (queue.value.stopped)
        return failed(PrintCause::QueueStopped, ML_ERR_PRINT_START);
    media = queue.value.media;
    m_defaultMedia = queue.value.defaultMedia;
    return 0;
}

int CRReport::PrintForm(std::intptr_t window, std::int32_t printerDC, std::int32_t windowDC, const CRForm01& record)
{
    return printForms(window, printerDC, windowDC, {&record}, {}, {});
}

int CRReport::printForms(std::intptr_t window, std::int32_t printerDC, std::int32_t windowDC,
                         const QList<const CRForm01*>& records, const std::function<void(qsizetype)>& pagePrinted,
                         const QByteArrayList& media)
{
    const bridge::EngineCalls* ml = bridge::engine();
    if (!ml)
        return ML_ERR_OPEN;
    // The last three arguments are the sides and the path of a bitmap, which a printer instance
    // does not have.
    const std::int32_t h = ml->create(ML_KIND_PRINTER, window, printerDC, windowDC, 0, 0, nullptr);
    // Without a positive handle there is nothing to close, so this leaves without going through
    // closing.
    if (h <= 0)
        return h;
    // The way out for a failure once the instance exists. The system error is asked for before
    // close, while the handle is still open, and only if no cause was recorded nearer to the
    // fault; the result of close is dropped so that the first code survives.
    const auto closing = [this, ml, h](int result) {
        if (m_cause == PrintCause::None && ml->openError)
            m_cause = causeOfOpenError(ml->openError());
        ml->close(h);
        return result;
    };
    for (qsizetype n = 0; n < records.size(); ++n) {
        if (m_cancelled) {
            // Before the first page no document has been started, so there is nothing to abort; an
            // engine library without this call just gets the close.
            if (n > 0 && ml->abortDoc)
                ml->abortDoc(h);
            return closing(ML_ERR_DIALOG_CANCELLED);
        }
        // The document is opened once, on the first record's page. A later record loads the form
        // for its own runner count but keeps the first one's scale and offsets: after 18 runners,
        // a page for 12 still goes on the same paper.
        if (n == 0) {
            int orientation = 0;
            if (const int r = placePage(h, *records[n], media, orientation))
                return closing(r);
            if (const int r = startDocument(h, printerDC, orientation))
                return closing(r);
        } else if (const int r = setPage(h, *records[n], m_fit)) {
            return closing(r);
        }
        ml->setLong(h, ML_COLOR_MODE, 1);
        // A value longer than its field gives -72 instead of being cut; the printer tolerates it.
        ml->setLong(h, ML_TRUNCATE, 0);
        ml->setString(h, ML_FILL_CHAR, "");
        // PrintPage ends its page itself, also when it fails; returning here means endDoc is not
        // reached.
        if (const int r = PrintPage(h, *records[n]))
            return closing(r);
        // Called on the printing thread; a Cancel made from inside it is noticed before the next
        // page or before endDoc.
        if (pagePrinted)
            pagePrinted(n);
    }
    // Catches a request that came while the last page was drawn; for a single record this is the
    // only test after its page.
    if (m_cancelled) {
        if (ml->abortDoc)
            ml->abortDoc(h);
        return closing(ML_ERR_DIALOG_CANCELLED);
    }
    if (const int r = ml->endDoc(h))
        return closing(r);
    // On success the result of close counts, so an error that shows up only there still reaches
    // the caller.
    return ml->close(h);
}

int CRReport::setPage(std::int32_t handle, const CRForm01& record, const paperfit::PageFit& fit)
{
    // The engine takes the path as CP932 bytes, like the field values; the array must outlive the
    // call because only its pointer is passed.
    const QByteArray formPath = sjis::fromUnicode(m_installDir + m_formFile);
    return bridge::engine()->setForm(handle, formPath.constData(), record.GetTosu(), "", fit.scale, fit.offsetX,
                                     fit.offsetY);
}

int CRReport::placePage(std::int32_t handle, const CRForm01& record, const QByteArrayList& media, int& orientation)
{
    const bridge::EngineCalls* ml = bridge::engine();
    // The form is first loaded with the default fit, since its orientation and paper can be asked
    // only once it is loaded.
    m_fit = {};
    if (const int r = setPage(handle, record, m_fit))
        return r;
    orientation = ml->getLong(handle, ML_GET_ORIENTATION);
    // The engine answers with the value or a negative code in the same number, so a negative one
    // is passed on as the error.
    if (orientation < 0)
        return orientation;
    const std::int32_t formPaper = ml->getLong(handle, ML_GET_PAPER_SIZE);
    if (formPaper < 0)
        return formPaper;
    // Recorded even when nothing is scaled, because startDocument takes the paper from m_fit.
    m_fit.paper = formPaper;
    const std::optional<int> paper = paperfit::choosePaper(formPaper, m_paper, media, m_defaultMedia);
    if (!paper) {
        // The paper asked for, not the form's, is what the message about the cause names.
        m_causePaper = m_paper;
        return failed(PrintCause::PaperNotTaken, ML_ERR_DRIVER_SETTINGS);
    }
    // The page is already placed as it should be, so it is not loaded again.
    if (*paper == formPaper)
        return 0;
    const std::int32_t width = ml->getLong(handle, ML_GET_PAPER_WIDTH);
    const std::int32_t height = ml->getLong(handle, ML_GET_PAPER_HEIGHT);
    m_fit = paperfit::fit(*paper, formPaper, orientation, width, height);
    // Loads the same form a second time, now with the scale and offsets for the chosen paper.
    return setPage(handle, record, m_fit);
}

int CRReport::startDocument(std::int32_t handle, std::int32_t printerDC, int orientation)
{
    const bridge::EngineCalls* ml = bridge::engine();
    // The job is named after the product.
    const QByteArray documentName = sjis::fromUnicode(QStringLiteral("ぺるたん"));
    const QByteArray output = sjis::fromUnicode(m_outputFile);
    if (!m_outputFile.isEmpty()) {
        // The file's context is ours: it takes the page's paper itself, no printer is chosen.
        auto* file = dynamic_cast<spooler::PrinterDC*>(gdi::contexts::find(printerDC));
        // The table owns the context and this pointer only borrows it; a handle that is not a
        // printer context, or a format it refuses, ends the print before a document exists.
        if (!file
            || !file->setFormat(pageFormat(m_fit.paper, orientation, ml->getLong(handle, ML_GET_PAPER_WIDTH),
                                           ml->getLong(handle, ML_GET_PAPER_HEIGHT))))
            return ML_ERR_DC_CREATE;
        return ml->startDoc(handle, documentName.constData(), output.constData());
    }
    // Fields separated by commas, with orientation first, paper second and copies sixth:
    // orientation 2, paper 8 and one copy give "2,8,,,,1". The three empty places between have to
    // stay, or the copies slide into another field.
    const QByteArray settings = QByteArray::number(orientation) + ',' + QByteArray::number(m_fit.paper) + ",,,,"
        + QByteArray::number(m_copies);
    const QByteArray printerName = sjis::fromUnicode(m_printerName);
    // The settings go in before the document starts; if the engine rejects them, startDoc is not
    // called.
    if (const int r = ml->setDevMode(handle, 1, printerName.constData(), settings.constData()))
        return r;
    return ml->startDoc(handle, documentName.constData(), output.constData());
}

QImage CRReport::DrawPage(const QString& formFile, const CRDBase* record, std::intptr_t window, int dpi, int& code)
{
    const auto* form = dynamic_cast<const CRForm01*>(record);
    const bridge::EngineCalls* ml = bridge::engine();
    // The record is checked first, so a wrong one gives kNoRecord even when the engine is missing
    // too; createBitmap is tested because a loaded library may lack it.
    code = !form ? kNoRecord : !ml || !ml->createBitmap ? ML_ERR_OPEN : 0;
    if (code)
        return {};
    m_formFile = formFile;
    // Removed with the bitmap inside it when the function returns, on every path; by then the page
    // has been read into memory.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        code = ML_ERR_FILE_CREATE;
        return {};
    }
    const QString bitmapPath = folder.filePath(QStringLiteral("page.bmp"));
    // The printer stands in as the reference the pens and fonts are measured against.
    const TableContext reference(spooler::PrinterDC::createForFile({}));
    // One pixel is enough, as this context supplies the resolution; the page's pixels come from
    // createBitmap below.
    const TableContext screen(std::make_unique<gdi::BitmapDC>(QSize(1, 1), dpi, dpi));
    const QByteArray path = sjis::fromUnicode(bitmapPath);
    const std::int32_t h = ml->create(ML_KIND_BITMAP, window, reference.handle(), screen.handle(), kFirstBitmapSide,
                                      kFirstBitmapSide, path.constData());
    if (h <= 0) {
        code = h;
        return {};
    }
    int orientation = 0;
    // No list of loaded media is given, since no queue has been asked.
    code = placePage(h, *form, {}, orientation);
    if (!code) {
        // The paper upright, in millimetres.
        const QSizeF paper = pageFormat(m_fit.paper, orientation, ml->getLong(h, ML_GET_PAPER_WIDTH),
                                        ml->getLong(h, ML_GET_PAPER_HEIGHT))
                                 .pageSize.size(QPageSize::Millimeter);
        const bool landscape = orientation == 2;
        // The sides are swapped for landscape and turned into hundredths of a millimetre: A4 lying
        // down gives 29700 by 21000. Rounding keeps a side held as 209.999 mm from losing a unit.
        const int width = int(std::lround((landscape ? paper.height() : paper.width()) * 100));
        const int height = int(std::lround((landscape ? paper.width() : paper.height()) * 100));
        code = ml->createBitmap(h, width, height);
    }
    // From here each step runs only while code is 0, so a failure falls through to the single
    // close instead of returning past it.
    const QByteArray documentName = sjis::fromUnicode(QStringLiteral("ぺるたん"));
    if (!code)
        code = ml->startDoc(h, documentName.constData(), "");
    if (!code) {
        ml->setLong(h, ML_COLOR_MODE, 1);
        ml->setLong(h, ML_TRUNCATE, 0);
        ml->setString(h, ML_FILL_CHAR, "");
        code = PrintPage(h, *form);
    }
    if (!code)
        code = ml->endDoc(h);
    // The engine's bitmap goes before the page is read back: one page's pixels at a time.
    const int closed = ml->close(h);
    // An earlier error wins; only when there was none does the assignment take over the code from
    // close, and a failure there also gives a null image.
    if (code || (code = closed))
        return {};
    QImage page = readBitmap(bitmapPath);
    if (page.isNull())
        code = ML_ERR_FILE_READ;
    return page;
}
