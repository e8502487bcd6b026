/*
 * Turns drawn pages into a PDF that goes either to a print queue or to a named file. startDoc
 * picks the device: a QSaveFile for file output, or a temporary spool file beside a job already
 * created on the server. The page calls draw into that device, then endDoc commits the file or has
 * submit send the spool. At most one of m_file and m_spool is set, and a spool that is still set
 * marks a job without its document, which discard uses to decide whether to cancel.
 */
#include "platform/spooler/PrinterDC.h"

#include "platform/spooler/CupsHandles.h"
#include "platform/spooler/PrinterSettings.h"
#include "platform/spooler/Printers.h"
#include "platform/spooler/SettingsOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <climits>

#include <unistd.h>

namespace spooler {
namespace {

constexpr qint64 kChunk = 64 * 1024;

// Whether a file can be made at that path. The file is written beside its name and linked there
// only at the end, so a name the folder cannot hold would otherwise fail only then.
bool canCreate(const QString& path)
{
    // Lengths are compared in encoded bytes, not characters, since the file system limits bytes. A
    // folder that does not exist makes pathconf return -1, so it is refused here as well. The path
    // must be strictly shorter than PATH_MAX, which counts the terminating null.
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const long nameMax = pathconf(folder.constData(), _PC_NAME_MAX);
    return nameMax > 0 && QFile::encodeName(info.fileName()).size() <= nameMax
        && QFile::encodeName(info.absoluteFilePath()).size() < PATH_MAX && access(folder.constData(), W_OK) == 0;
}

// Sends a whole file as the job's last document; true when the server took it.
bool sendDocument(http_t* http, const QString& printer, int jobId, const QString& title, QIODevice& pdf)
{
    const QByteArray name = printer.toUtf8();
    if (cupsStartDocument(http, name.constData(), jobId, title.toUtf8().constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE)
        return false;
    std::array<char, kChunk> buffer{};
    // Writing the PDF left the position at its end, so reading starts over from the beginning.
    bool written = pdf.seek(0);
    while (written && !pdf.atEnd()) {
        const qint64 n = pdf.read(buffer.data(), kChunk);
        // A negative count is a read error. It ends the loop as a refused write does.
        written = n >= 0 && cupsWriteRequestData(http, buffer.data(), static_cast<size_t>(n)) == HTTP_STATUS_CONTINUE;
    }
    // The request is finished even after a failed write, to collect the server's answer, but
    // success needs both.
    const bool finished = cupsFinishDocument(http, name.constData()) == IPP_STATUS_OK;
    return written && finished;
}

}  // namespace

PrinterDC::PrinterDC(const QString& printerName, const gdi::PageFormat& format)
    : gdi::PdfPrinterDC(format), m_printerName(printerName)
{ }

// A context destroyed in mid-document cancels its job or leaves the output file unwritten. After a
// successful endDoc nothing is open, so the submitted job is untouched.
PrinterDC::~PrinterDC()
{
    discard();
}

Result<std::unique_ptr<PrinterDC>> PrinterDC::create(const QString& printerName)
{
    const Result<DeviceSettings> settings = printerSettings(printerName);
    if (!settings.ok())
        return {nullptr, settings.error};
    return create(printerName, settings.value);
}

Result<std::unique_ptr<PrinterDC>> PrinterDC::create(const QString& printerName, const DeviceSettings& settings)
{
    const Result<QueueFormat> format = queueFormat(printerName, settings);
    if (!format.ok())
        return {nullptr, format.error};
    std::unique_ptr<PrinterDC> dc(new PrinterDC(printerName, format.value.page));
    gdi::DeviceCaps caps = dc->caps();
    caps.physicalOffsetX = format.value.marginLeft;
    caps.physicalOffsetY = format.value.marginTop;
    dc->setCaps(caps);
    // The copies are the context's own, so that a caller may change them.
    dc->m_jobOptions = jobOptions(settings);
    // startDoc adds "copies" from m_copies before these options, and cupsAddOption replaces an
    // earlier value of the same name. Left in the list, the record's count would override a later
    // setCopies.
    dc->m_jobOptions.removeIf([](const QueueOption& o) { return o.name == "copies"; });
    if (settings.has(Field::Copies))
        dc->setCopies(settings.value(Field::Copies));
    return {std::move(dc), Error::None};
}

// The queue is looked up only to prove that it exists. The context gets no job options and its
// physical offsets are not set here.
Result<std::unique_ptr<PrinterDC>> PrinterDC::create(const QString& printerName, const gdi::PageFormat& format)
{
    const Result<PrinterInfo> printer = findPrinter(printerName);
    if (!printer.ok())
        return {nullptr, printer.error};
    return {std::unique_ptr<PrinterDC>(new PrinterDC(printerName, format)), Error::None};
}

// The empty printer name marks a context without a queue: startDoc answers UnknownPrinter unless
// it is given an output file.
std::unique_ptr<PrinterDC> PrinterDC::createForFile(const gdi::PageFormat& format)
{
    return std::unique_ptr<PrinterDC>(new PrinterDC(QString(), format));
}

void PrinterDC::setCopies(int copies)
{
    // Zero and negative counts become one copy.
    m_copies = std::max(copies, 1);
}

Error PrinterDC::startDoc(const QString& title, const QString& outputFile)
{
    if (inDocument())
        return Error::DocumentStarted;
    // Cleared only once the document may start, so a refused second startDoc keeps the running
    // job's identifier.
    m_jobId = 0;
    m_title = title;
    QIODevice* output = nullptr;
    if (!outputFile.isEmpty()) {
        if (!canCreate(outputFile))
            return Error::OutputFileFailed;
        m_file = std::make_unique<QSaveFile>(outputFile);
        if (!m_file->open(QIODevice::WriteOnly)) {
            m_file.reset();
            return Error::OutputFileFailed;
        }
        output = m_file.get();
    } else {
        if (m_printerName.isEmpty())
            return Error::UnknownPrinter;
        const Http http = connectToServer();
        if (!http)
            return Error::ServerUnavailable;
        cups_option_t* options = nullptr;
        int count = cupsAddIntegerOption("copies", m_copies, 0, &options);
        for (const QueueOption& option : m_jobOptions)
            count = cupsAddOption(option.name.constData(), option.value.constData(), count, &options);
        // The options are fixed here: setCopies during the document only affects the next one. A
        // result of 0 means that the server made no job.
        m_jobId = cupsCreateJob(http.get(), m_printerName.toUtf8().constData(), title.toUtf8().constData(), count,
                                options);
        cupsFreeOptions(count, options);
        // The spool object is made before the checks below because discard cancels a job only
        // while m_spool is set. A job whose spool file cannot be opened is thus cancelled too.
        m_spool = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/pertn-spool-XXXXXX.pdf"));
        if (m_jobId <= 0 || !m_spool->open()) {
            discard();
            return Error::JobCreateFailed;
        }
        output = m_spool.get();
    }
    if (!openDocument(*output, title)) {
        discard();
        return Error::OutputFileFailed;
    }
    return Error::None;
}

Error PrinterDC::startPage()
{
    if (!inDocument())
        return Error::NoDocument;
    if (inPage())
        return Error::PageStarted;
    return openPage() ? Error::None : Error::PageStartFailed;
}

Error PrinterDC::endPage()
{
    if (!inDocument())
        return Error::NoDocument;
    return closePage() ? Error::None : Error::NoPage;
}

Error PrinterDC::endDoc()
{
    if (!inDocument())
        return Error::NoDocument;
    if (inPage())
        return Error::PageStarted;
    if (!closeDocument()) {
        discard();
        return m_file ? Error::OutputFileFailed : Error::SubmitFailed;
    }
    if (m_file) {
        // The target name receives the new content only at this commit. Until then a file already
        // there keeps its old content.
        const bool committed = m_file->commit();
        m_file.reset();
        return committed ? Error::None : Error::OutputFileFailed;
    }
    return submit();
}

Error PrinterDC::submit()
{
    // A connection of its own: the one that created the job may have idled out while the pages were drawn.
    const Http http = connectToServer();
    const bool sent = http && sendDocument(http.get(), m_printerName, m_jobId, m_title, *m_spool);
    if (!sent) {
        // m_spool is still set here, so this also cancels the job that was left without a
        // document.
        discard();
        return Error::SubmitFailed;
    }
    // Dropping the spool hands the job over to the server: a later discard finds no spool and will
    // not cancel it.
    m_spool.reset();
    return Error::None;
}

Error PrinterDC::abortDoc()
{
    if (!inDocument())
        return Error::NoDocument;
    return discard() ? Error::None : Error::CancelFailed;
}

bool PrinterDC::discard()
{
    // The document was opened on m_file or m_spool, so it is let go before either device is
    // destroyed.
    dropDocument();
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    // A spool file stands for a job that has not had its document yet.
    const bool jobOpen = m_spool != nullptr && m_jobId > 0;
    // Cleared before the cancel is tried, so a second call returns true and does not ask the
    // server again.
    m_spool.reset();
    if (!jobOpen)
        return true;
    const Http http = connectToServer();
    return http && cupsCancelJob2(http.get(), m_printerName.toUtf8().constData(), m_jobId, 0) == IPP_STATUS_OK;
}

}  // namespace spooler
