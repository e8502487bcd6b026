#include "engine/include/mlreport.h"
#include "platform/spooler/CupsTest.h"
#include "platform/spooler/Jobs.h"
#include "support/PdfTools.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// A job title no earlier run has used: cups-pdf names its files after the title and job number.
QByteArray uniqueTitle(const char* what)
{
    return QStringLiteral("pertnml%1%2%3")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .toLatin1();
}

// The file cups-pdf wrote for a job, "<title>-job_<id>.pdf" in its output folder; empty when none came.
QString cupsPdfOutput(const QByteArray& title, int id)
{
    const QDir out(qEnvironmentVariable("PERTN_CUPS_PDF_OUT", QDir::home().filePath(QStringLiteral("PDF"))));
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const QStringList found = out.entryList({QStringLiteral("*%1*job_%2.pdf").arg(QLatin1String(title)).arg(id)},
                                                QDir::Files);
        if (!found.isEmpty())
            return out.filePath(found.front());
        QThread::msleep(200);
    }
    return {};
}

std::optional<spooler::JobInfo> findJob(int id)
{
    for (const spooler::JobInfo& job : spooler::jobs(QStringLiteral("PDF"), spooler::JobSelection::All).value) {
        if (job.id == id)
            return job;
    }
    return std::nullopt;
}

// The job once it has left the queue's active states; nullopt when it never did within a minute.
std::optional<spooler::JobInfo> waitForEnd(int id)
{
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const std::optional<spooler::JobInfo> job = findJob(id);
        if (job && job->state >= spooler::JobState::Cancelled)
            return job;
        QThread::msleep(200);
    }
    return std::nullopt;
}

// Starts the page of a started document through a field call; the instance has no form, so the
// call gets past the document check and then finds no field.
int32_t fieldCall(int32_t handle)
{
    return mlSetFieldText(handle, "NAME", "v");
}

// One instance of a window or printer kind on the test server's default printer. Documents of
// the printer kind go to a file in a temporary folder, so that they make no jobs.
class Instance {
public:
    explicit Instance(int32_t kind) : m_kind(kind)
    {
        if (kind == ML_KIND_WINDOW) {
            m_window = std::make_unique<QWidget>();
            m_window->resize(200, 100);
            m_handle = mlOpen(kind, MLHWND(m_window->winId()), 0, 0);
        } else {
            m_handle = mlOpen(kind, 0, 0, 0);
        }
    }
    ~Instance() { mlClose(m_handle); }

    int32_t handle() const { return m_handle; }
    int32_t startDoc() const
    {
        return mlStartDoc(m_handle, "state", m_kind == ML_KIND_PRINTER ? output().constData() : "");
    }
    QByteArray output() const { return QFile::encodeName(m_dir.filePath(QStringLiteral("state.pdf"))); }

private:
    int32_t m_kind;
    std::unique_ptr<QWidget> m_window;
    QTemporaryDir m_dir;
    int32_t m_handle = 0;
};

enum class State { Opened, PageStarted, NoPage };
enum class Call { StartDoc, EndPage, EndDoc, AbortDoc, FieldCall };

const char* name(State state)
{
    static const char* const names[] = {"opened", "page started", "document started, no page"};
    return names[int(state)];
}

void enter(const Instance& instance, State state)
{
    if (state == State::Opened)
        return;
    ASSERT_EQ(instance.startDoc(), 0);
    if (state == State::NoPage) {
        ASSERT_EQ(mlEndPage(instance.handle()), 0);
    }
}

int32_t run(const Instance& instance, Call call)
{
    switch (call) {
    case Call::StartDoc:
        return instance.startDoc();
    case Call::EndPage:
        return mlEndPage(instance.handle());
    case Call::EndDoc:
        return mlEndDoc(instance.handle());
    case Call::AbortDoc:
        return mlAbortDoc(instance.handle());
    case Call::FieldCall:
        return fieldCall(instance.handle());
    }
    return 0;
}

// The state an instance is in, told by mlEndPage: it ends a started page, refuses without a page
// and refuses without a document, each with its own result.
State probe(const Instance& instance)
{
    switch (mlEndPage(instance.handle())) {
    case 0:
        return State::PageStarted;
    case ML_ERR_PAGE_NOT_STARTED:
        return State::NoPage;
    default:
        return State::Opened;
    }
}

struct StateCase {
    State before;
    Call call;
    int32_t result;
    State after;
};

// Every document call in every state.
const StateCase kStateCases[] = {
    {State::Opened, Call::StartDoc, 0, State::PageStarted},
    {State::Opened, Call::EndPage, ML_ERR_DOC_NOT_STARTED, State::Opened},
    {State::Opened, Call::EndDoc, ML_ERR_DOC_NOT_STARTED, State::Opened},
    {State::Opened, Call::AbortDoc, ML_ERR_DOC_NOT_STARTED, State::Opened},
    {State::Opened, Call::FieldCall, ML_ERR_DOC_NOT_STARTED, State::Opened},
    {State::PageStarted, Call::StartDoc, ML_ERR_DOC_STARTED, State::PageStarted},
    {State::PageStarted, Call::EndPage, 0, State::NoPage},
    {State::PageStarted, Call::EndDoc, ML_ERR_PAGE_NOT_ENDED, State::PageStarted},
    {State::PageStarted, Call::AbortDoc, 0, State::Opened},
    {State::PageStarted, Call::FieldCall, ML_ERR_NO_FIELD, State::PageStarted},
    {State::NoPage, Call::StartDoc, ML_ERR_DOC_STARTED, State::NoPage},
    {State::NoPage, Call::EndPage, ML_ERR_PAGE_NOT_STARTED, State::NoPage},
    {State::NoPage, Call::EndDoc, 0, State::Opened},
    {State::NoPage, Call::AbortDoc, 0, State::Opened},
    {State::NoPage, Call::FieldCall, ML_ERR_NO_FIELD, State::PageStarted},
};

class DocumentStates : public CupsTest, public ::testing::WithParamInterface<int32_t> { };

TEST_P(DocumentStates, EveryCallInEveryState)
{
    const char* calls[] = {"mlStartDoc", "mlEndPage", "mlEndDoc", "mlAbortDoc", "field call"};
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(std::string(calls[int(c.call)]) + " when " + name(c.before));
        const Instance instance(GetParam());
        ASSERT_GT(instance.handle(), 0) << mlGetOpenError();
        enter(instance, c.before);
        EXPECT_EQ(run(instance, c.call), c.result);
        EXPECT_STREQ(name(probe(instance)), name(c.after));
        // A new document may follow the end of the last one.
        mlAbortDoc(instance.handle());
        EXPECT_EQ(instance.startDoc(), 0);
        EXPECT_EQ(mlAbortDoc(instance.handle()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentStates, ::testing::Values(ML_KIND_WINDOW, ML_KIND_PRINTER),
                         [](const auto& info) { return info.param == ML_KIND_WINDOW ? "Window" : "Printer"; });

TEST(Documents, CallsNeedALiveInstance)
{
    const int32_t handle = mlOpen(ML_KIND_PRINTER, 0, 0, 0);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(mlClose(handle), 0);
    for (const int32_t h : {handle, 0}) {
        EXPECT_EQ(mlStartDoc(h, "doc", ""), ML_ERR_HANDLE);
        EXPECT_EQ(mlEndPage(h), ML_ERR_HANDLE);
        EXPECT_EQ(mlEndDoc(h), ML_ERR_HANDLE);
        EXPECT_EQ(mlAbortDoc(h), ML_ERR_HANDLE);
    }
}

using PrinterDocuments = CupsTest;

TEST_F(PrinterDocuments, TwoPagesBecomeOneJobOfTwoPages)
{
    const int32_t handle = mlOpen(ML_KIND_PRINTER, 0, 0, 0);
    ASSERT_GT(handle, 0);
    const QByteArray title = uniqueTitle("two");
    ASSERT_EQ(mlStartDoc(handle, title.constData(), nullptr), 0) << mlGetOpenError();
    const int32_t jobId = mlGetLong(handle, ML_GET_JOB_ID);
    ASSERT_GT(jobId, 0);
    char device[65] = {};
    EXPECT_EQ(mlGetString(handle, ML_GET_PRINTER_DEVICE, device), 3);
    EXPECT_STREQ(device, "PDF");
    EXPECT_GT(mlGetLong(handle, ML_GET_DC), 0);

    EXPECT_EQ(mlEndPage(handle), 0);
    EXPECT_EQ(fieldCall(handle), ML_ERR_NO_FIELD);
    EXPECT_EQ(mlEndPage(handle), 0);
    EXPECT_EQ(mlEndDoc(handle), 0);
    EXPECT_EQ(mlClose(handle), 0);

    // The identifier is the server's own: its job of that number carries our title.
    const std::optional<spooler::JobInfo> job = findJob(jobId);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->title, QLatin1String(title));
    // cups-pdf has written the whole file once the job is done.
    const std::optional<spooler::JobInfo> done = waitForEnd(jobId);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->state, spooler::JobState::Completed);
    const QString pdf = cupsPdfOutput(title, jobId);
    ASSERT_FALSE(pdf.isEmpty()) << "no cups-pdf output for job " << jobId;
    EXPECT_EQ(testsupport::pdfPageCount(pdf), 2);
    QFile::remove(pdf);
}

TEST_F(PrinterDocuments, OutputFileTakesTheDocumentInsteadOfAJob)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    const int32_t handle = mlOpen(ML_KIND_PRINTER, 0, 0, 0);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(mlStartDoc(handle, "file", QFile::encodeName(path).constData()), 0) << mlGetOpenError();
    EXPECT_EQ(mlGetLong(handle, ML_GET_JOB_ID), 0);
    EXPECT_EQ(mlEndPage(handle), 0);
    EXPECT_EQ(fieldCall(handle), ML_ERR_NO_FIELD);
    EXPECT_EQ(mlEndPage(handle), 0);
    EXPECT_EQ(mlEndDoc(handle), 0);
    EXPECT_EQ(testsupport::pdfPageCount(path), 2);
    EXPECT_EQ(mlClose(handle), 0);
}

TEST_F(PrinterDocuments, AbortedDocumentIsFollowedByANewJob)
{
    const int32_t handle = mlOpen(ML_KIND_PRINTER, 0, 0, 0);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(mlStartDoc(handle, uniqueTitle("abort").constData(), ""), 0);
    const int32_t aborted = mlGetLong(handle, ML_GET_JOB_ID);
    EXPECT_EQ(mlAbortDoc(handle), 0);
    const std::optional<spooler::JobInfo> gone = findJob(aborted);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->state, spooler::JobState::Cancelled);

    ASSERT_EQ(mlStartDoc(handle, uniqueTitle("after").constData(), ""), 0);
    const int32_t next = mlGetLong(handle, ML_GET_JOB_ID);
    EXPECT_GT(next, aborted);
    EXPECT_EQ(mlEndDoc(handle), ML_ERR_PAGE_NOT_ENDED);
    // Closing in the middle of a document cancels its job.
    EXPECT_EQ(mlClose(handle), 0);
    const std::optional<spooler::JobInfo> closed = findJob(next);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->state, spooler::JobState::Cancelled);
}

TEST_F(PrinterDocuments, WindowKindIsMeasuredAgainstTheDefaultPrinter)
{
    QWidget window;
    window.resize(300, 200);
    const int32_t handle = mlOpen(ML_KIND_WINDOW, MLHWND(window.winId()), 0, 0);
    ASSERT_GT(handle, 0) << mlGetOpenError();
    EXPECT_GT(mlGetLong(handle, ML_GET_DC), 0);
    // The margins are the printer's: cups-pdf prints on the whole sheet.
    EXPECT_EQ(mlGetLong(handle, ML_GET_MARGIN_LEFT), 0);
    EXPECT_EQ(mlStartDoc(handle, "window", ""), 0);
    EXPECT_EQ(mlGetLong(handle, ML_GET_JOB_ID), 0);
    EXPECT_EQ(mlEndPage(handle), 0);
    EXPECT_EQ(mlEndDoc(handle), 0);
    EXPECT_EQ(mlClose(handle), 0);
}

TEST_F(PrinterDocuments, NoDefaultPrinterWithoutAServer)
{
    const int32_t printer = mlOpen(ML_KIND_PRINTER, 0, 0, 0);
    ASSERT_GT(printer, 0);
    QWidget window;
    const ScopedCupsEnvironment noServer("CUPS_SERVER", "/nonexistent/cups.sock");
    EXPECT_EQ(mlOpen(ML_KIND_WINDOW, MLHWND(window.winId()), 0, 0), ML_ERR_OPEN);
    EXPECT_EQ(mlGetOpenError(), ML_ERR_OPEN_NO_DEFAULT_PRINTER);
    EXPECT_EQ(mlStartDoc(printer, "doc", ""), ML_ERR_DC_CREATE);
    EXPECT_EQ(mlEndPage(printer), ML_ERR_DOC_NOT_STARTED);
    EXPECT_EQ(mlGetLong(printer, ML_GET_DC), 0);
    EXPECT_EQ(mlClose(printer), 0);
}

}  // namespace
