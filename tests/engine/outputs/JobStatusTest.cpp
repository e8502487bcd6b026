/*
 * Checks the engine's job calls against a running CUPS server: jobs are put there straight through
 * the CUPS library, then read, paused, resumed, cancelled and restarted through the ml functions.
 * Destructors cancel the jobs and delete the extra queue, so clean-up also happens when an
 * assertion ends a test early. Printing goes on in another process, so finished jobs and their
 * files are polled for with a deadline. The argument test expects refusals or unknown queues; the
 * others use the CupsTest fixture and need a queue named PDF that writes files to a folder the
 * test can read.
 */
#include "engine/include/mlreport.h"
#include "platform/spooler/CupsTest.h"
#include "platform/spooler/Jobs.h"
#include "platform/spooler/Printers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Compared for equality as well as used as a mask: a held job has to carry this bit and no other.
constexpr int kPaused = ML_JOB_STATUS_PAUSED;
// Both bits are needed: the waits go on while just one is set, and the comparison after them
// refuses extra bits.
constexpr int kDone = ML_JOB_STATUS_PRINTED | ML_JOB_STATUS_COMPLETE;
// mlGetOpenError gives back the server's own IPP status after a refused change.
constexpr int kIppNotPossible = 0x0404;  // client-error-not-possible
// The tests rely on the server not having numbered this many jobs.
constexpr int kUnknownJob = 999999;

// Process id and time keep the titles of different runs apart, which matters because output files
// are found by title. Without commas or wildcards in it, a title fits unchanged into the
// comma-separated texts and the file pattern. Two calls with the same word in one millisecond give
// the same title.
QByteArray uniqueTitle(const char* what)
{
    return QStringLiteral("pertnjob%1%2%3")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .toLatin1();
}

// A job made straight on the server, as another program would submit it; cancelled at the end.
class ServerJob {
public:
    // A held job has its document but waits to be released; a job without a document stays open
    // and is reported as spooling.
    enum class Kind { HeldWithDocument, WithoutDocument };

    // Leaves the id at 0 or below when the job could not be made or its document not sent, so a
    // test has to assert id() > 0 before using it.
    ServerJob(const char* queue, const QByteArray& title, Kind kind) : m_queue(queue)
    {
        cups_option_t* options = nullptr;
        int count = 0;
        // The hold goes in with the creation; set later, the job could start printing before a
        // test looks at it.
        if (kind == Kind::HeldWithDocument)
            count = cupsAddOption("job-hold-until", "indefinite", count, &options);
        m_id = cupsCreateJob(CUPS_HTTP_DEFAULT, queue, title.constData(), count, options);
        // With no options the count is 0 and the pointer null, and nothing is freed.
        cupsFreeOptions(count, options);
        if (m_id <= 0 || kind == Kind::WithoutDocument)
            return;
        static const char kText[] = "a page of text\n";
        // The three calls are one streamed request and must run in this order; && stops at the
        // first that fails. The final argument 1 marks the last document, so the server does not
        // wait for another.
        const bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue, m_id, "page.txt", CUPS_FORMAT_TEXT, 1)
                == HTTP_STATUS_CONTINUE
            && cupsWriteRequestData(CUPS_HTTP_DEFAULT, kText, std::strlen(kText)) == HTTP_STATUS_CONTINUE
            && cupsFinishDocument(CUPS_HTTP_DEFAULT, queue) == IPP_STATUS_OK;
        if (!sent)
            m_id = 0;
    }
    ~ServerJob()
    {
        // Purge is 0, so the job is cancelled but not erased from the server's records. For a job
        // that has already finished the server refuses, and the result is ignored.
        if (m_id > 0)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, m_queue.c_str(), m_id, 0);
    }
    // A copy would cancel the same job a second time.
    ServerJob(const ServerJob&) = delete;
    ServerJob& operator=(const ServerJob&) = delete;

    int id() const { return m_id; }

private:
    std::string m_queue;
    int m_id = 0;
};

// A queue of the test server that only this test uses, so its list holds exactly the jobs the
// test puts there; removed at the end.
class PrivateQueue {
public:
    // CUPS creates a new queue stopped and rejecting jobs, so both states are set in the same
    // request. The process id in the name keeps parallel runs off each other's queue.
    PrivateQueue() : m_name("pertnjobs" + std::to_string(QCoreApplication::applicationPid()))
    {
        ipp_t* request = printerRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, "cups-pdf:/");
        ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
        ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
        // cupsDoRequest frees the request itself, which leaves just the response to delete;
        // ippDelete accepts null when there is none.
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
        // IPP success codes run from 0 to this one, so an answer such as "attributes ignored"
        // still counts as made. It is read at once because the next CUPS call replaces it.
        m_made = cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }
    ~PrivateQueue()
    {
        // Sent whether or not the creation succeeded; a refusal has no effect here.
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, printerRequest(IPP_OP_CUPS_DELETE_PRINTER), "/admin/"));
    }
    PrivateQueue(const PrivateQueue&) = delete;
    PrivateQueue& operator=(const PrivateQueue&) = delete;

    bool made() const { return m_made; }
    const char* name() const { return m_name.c_str(); }

private:
    // The caller receives a new request and passes it to cupsDoRequest, which takes it over. The
    // operation attributes have to come before the printer attributes that the constructor adds.
    ipp_t* printerRequest(ipp_op_t operation) const
    {
        ipp_t* request = ippNewRequest(operation);
        char uri[HTTP_MAX_URI];
        // The URI names the printer; the connection itself is the default one given to
        // cupsDoRequest.
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                         m_name.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        return request;
    }

    std::string m_name;
    bool m_made = false;
};

// The job's status bits once `done` holds for them; the last bits read when that never came.
template <typename Done> int32_t waitForStatus(const char* queue, int id, Done done)
{
    // The status is read once before the loop, so a state already reached returns without
    // sleeping. The callers compare the returned value in full, which turns a timeout into a
    // failed expectation that shows the last bits.
    const QDeadlineTimer deadline(60000);
    int32_t status = mlGetJobStatus(queue, id);
    while (!done(status) && !deadline.hasExpired()) {
        QThread::msleep(100);
        status = mlGetJobStatus(queue, id);
    }
    return status;
}

// Whether cups-pdf wrote a file for the job within a minute; the file is removed.
bool takeQueueOutput(const QByteArray& title, int id)
{
    // Without the environment variable the folder is PDF in the home directory.
    const QDir out(qEnvironmentVariable("PERTN_CUPS_PDF_OUT", QDir::home().filePath(QStringLiteral("PDF"))));
    // Title T and job 7 give "*T*job_7.pdf": the writer may add text around the title, but the job
    // number must match in full.
    const QString pattern = QStringLiteral("*%1*job_%2.pdf").arg(QLatin1String(title)).arg(id);
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const QStringList found = out.entryList({pattern}, QDir::Files);
        // Removing the file lets a later call for the same job, after a restart, wait for a new
        // one instead of finding the old. A file that cannot be removed gives false.
        if (!found.isEmpty())
            return QFile::remove(out.filePath(found.front()));
        QThread::msleep(200);
    }
    return false;
}

// "%hd:%hd:%hd %hd/%hd/%hd" of a local time.
QByteArray timeText(const QDateTime& when)
{
    // Numbers are not padded with zeros: five past nine and three seconds on 7 March 2024 is
    // "9:5:3 2024/3/7".
    const QDateTime local = when.toLocalTime();
    return QStringLiteral("%1:%2:%3 %4/%5/%6")
        .arg(local.time().hour())
        .arg(local.time().minute())
        .arg(local.time().second())
        .arg(local.date().year())
        .arg(local.date().month())
        .arg(local.date().day())
        .toLatin1();
}

// The expected texts take the creation time from the server, since a clock read in the test could
// be a second off. An unknown id gives an invalid time, whose hour reads -1.
QDateTime submitted(const char* queue, int id)
{
    for (const spooler::JobInfo& job : spooler::jobs(QString::fromLatin1(queue), spooler::JobSelection::All).value) {
        if (job.id == id)
            return job.created;
    }
    return {};
}

using JobStatus = CupsTest;

// Names and sizes are refused before any server is asked: a printer that would be opened is
// unknown here, so only the argument check can give these codes.
TEST(JobArguments, AreCheckedBeforeThePrinter)
{
    // 128 bytes is the longest name accepted: it gets past the name check and fails at reading the
    // job, while 129 gives the name error.
    const std::string longest(128, 'Q');
    const std::string tooLong(129, 'Q');
    // Seven characters and the terminator fill the buffer exactly, so 8 is its true size and a
    // write into the text would show at the end.
    char buffer[8] = "xxxxxxx";
    struct Case {
        const char* what;
        int32_t result;
        int32_t expected;
    };
    // The calls run while this table is built; the loop just compares. For an unknown queue,
    // status and info report a job that cannot be read, while the list and the change report a
    // printer that cannot be opened. Commands 0 and 5 give the parameter error on that same queue,
    // so the command is checked first.
    const Case cases[] = {
        {"status, 129 bytes", mlGetJobStatus(tooLong.c_str(), 1), ML_ERR_PRINTER_NAME},
        {"status, no name", mlGetJobStatus(nullptr, 1), ML_ERR_PRINTER_NAME},
        {"status, empty name", mlGetJobStatus("", 1), ML_ERR_PRINTER_NAME},
        {"status, 128 bytes", mlGetJobStatus(longest.c_str(), 1), ML_ERR_JOB_READ},
        {"info, 129 bytes", mlGetJobInfo(tooLong.c_str(), 1, 8, buffer), ML_ERR_PRINTER_NAME},
        {"info, negative size", mlGetJobInfo("NoSuchQueue", 1, -1, buffer), ML_ERR_PARAMETER},
        {"info, size without buffer", mlGetJobInfo("NoSuchQueue", 1, 8, nullptr), ML_ERR_PARAMETER},
        {"info, unknown queue", mlGetJobInfo("NoSuchQueue", 1, 8, buffer), ML_ERR_JOB_READ},
        {"all, 129 bytes", mlGetAllJobInfo(tooLong.c_str(), 8, buffer), ML_ERR_PRINTER_NAME},
        {"all, negative size", mlGetAllJobInfo("NoSuchQueue", -1, buffer), ML_ERR_PARAMETER},
        {"all, size without buffer", mlGetAllJobInfo("NoSuchQueue", 8, nullptr), ML_ERR_PARAMETER},
        {"all, unknown queue", mlGetAllJobInfo("NoSuchQueue", 8, buffer), ML_ERR_PRINTER_OPEN},
        {"set, 129 bytes", mlSetJobStatus(tooLong.c_str(), 1, ML_JOB_CANCEL), ML_ERR_PRINTER_NAME},
        {"set, command 0", mlSetJobStatus("NoSuchQueue", 1, 0), ML_ERR_PARAMETER},
        {"set, command 5", mlSetJobStatus("NoSuchQueue", 1, 5), ML_ERR_PARAMETER},
        {"set, unknown queue", mlSetJobStatus("NoSuchQueue", 1, ML_JOB_PAUSE), ML_ERR_PRINTER_OPEN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_STREQ(buffer, "xxxxxxx");
}

TEST_F(JobStatus, HeldJobIsPausedResumedAndPrinted)
{
    const QByteArray title = uniqueTitle("resume");
    const ServerJob job("PDF", title, ServerJob::Kind::HeldWithDocument);
    ASSERT_GT(job.id(), 0) << cupsLastErrorString();
    EXPECT_EQ(mlGetJobStatus("PDF", job.id()), kPaused);

    // Pausing a job that is already held succeeds and changes nothing.
    EXPECT_EQ(mlSetJobStatus("PDF", job.id(), ML_JOB_PAUSE), 0);
    EXPECT_EQ(mlGetJobStatus("PDF", job.id()), kPaused);

    ASSERT_EQ(mlSetJobStatus("PDF", job.id(), ML_JOB_RESUME), 0);
    // Only the pause bit is tested, because the released job may be waiting, printing or done by
    // now.
    EXPECT_EQ(mlGetJobStatus("PDF", job.id()) & kPaused, 0);
    EXPECT_EQ(waitForStatus("PDF", job.id(), [](int32_t s) { return (s & kDone) == kDone; }), kDone);
    EXPECT_TRUE(takeQueueOutput(title, job.id()));

    // A printed job is neither held nor can it be cancelled; the server's refusal is the open error.
    EXPECT_EQ(mlSetJobStatus("PDF", job.id(), ML_JOB_RESUME), ML_ERR_JOB_CHANGE);
    // Read straight after the failed call, so that the code belongs to this refusal.
    EXPECT_EQ(mlGetOpenError(), kIppNotPossible);
    EXPECT_EQ(mlSetJobStatus("PDF", job.id(), ML_JOB_CANCEL), ML_ERR_JOB_CHANGE);
    EXPECT_EQ(mlGetOpenError(), kIppNotPossible);

    // Restarted, it prints once more.
    ASSERT_EQ(mlSetJobStatus("PDF", job.id(), ML_JOB_RESTART), 0);
    EXPECT_EQ(waitForStatus("PDF", job.id(), [](int32_t s) { return (s & kDone) == kDone; }), kDone);
    // The new file proves the second print; the status alone reads the same as after the first.
    EXPECT_TRUE(takeQueueOutput(title, job.id()));
}

TEST_F(JobStatus, CancelledJobIsRestarted)
{
    const QByteArray title = uniqueTitle("restart");
    const ServerJob job("PDF", title, ServerJob::Kind::HeldWithDocument);
    ASSERT_GT(job.id(), 0) << cupsLastErrorString();

    // A job that has not printed yet has nothing to start again.
    EXPECT_EQ(mlSetJobStatus("PDF", job.id(), ML_JOB_RESTART), ML_ERR_JOB_CHANGE);
    EXPECT_EQ(mlGetOpenError(), kIppNotPossible);
    // The refused restart did not release the job.
    EXPECT_EQ(mlGetJobStatus("PDF", job.id()), kPaused);

    ASSERT_EQ(mlSetJobStatus("PDF", job.id(), ML_JOB_CANCEL), 0);
    // Equality shows that cancelling also removed the pause bit.
    EXPECT_EQ(mlGetJobStatus("PDF", job.id()), ML_JOB_STATUS_DELETED);

    ASSERT_EQ(mlSetJobStatus("PDF", job.id(), ML_JOB_RESTART), 0);
    EXPECT_EQ(mlGetJobStatus("PDF", job.id()) & ML_JOB_STATUS_DELETED, 0);
    EXPECT_EQ(waitForStatus("PDF", job.id(), [](int32_t s) { return (s & kDone) == kDone; }), kDone);
    EXPECT_TRUE(takeQueueOutput(title, job.id()));
}

TEST_F(JobStatus, UnknownJobsAndJobsOfAnotherQueue)
{
    char buffer[256] = "untouched";
    EXPECT_EQ(mlGetJobStatus("PDF", kUnknownJob), ML_ERR_JOB_READ);
    // Zero is answered like an id that no job has.
    EXPECT_EQ(mlGetJobStatus("PDF", 0), ML_ERR_JOB_READ);
    EXPECT_EQ(mlGetJobInfo("PDF", kUnknownJob, sizeof buffer, buffer), ML_ERR_JOB_READ);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(mlSetJobStatus("PDF", kUnknownJob, ML_JOB_CANCEL), ML_ERR_JOB_CHANGE);

    const PrivateQueue other;
    // A missing queue would give the same ML_ERR_JOB_READ, so the checks below mean something only
    // if this queue exists.
    ASSERT_TRUE(other.made()) << cupsLastErrorString();
    const ServerJob job("PDF", uniqueTitle("stranger"), ServerJob::Kind::HeldWithDocument);
    ASSERT_GT(job.id(), 0);
    EXPECT_EQ(mlGetJobStatus(other.name(), job.id()), ML_ERR_JOB_READ);
    EXPECT_EQ(mlGetJobInfo(other.name(), job.id(), sizeof buffer, buffer), ML_ERR_JOB_READ);
    EXPECT_EQ(mlSetJobStatus(other.name(), job.id(), ML_JOB_CANCEL), ML_ERR_JOB_CHANGE);
    // The cancel sent through the wrong queue did not reach the job.
    EXPECT_EQ(mlGetJobStatus("PDF", job.id()), kPaused);
}

TEST_F(JobStatus, DescriptionTextAndItsSize)
{
    const QByteArray title = uniqueTitle("info");
    const ServerJob job("PDF", title, ServerJob::Kind::HeldWithDocument);
    ASSERT_GT(job.id(), 0);

    // The 1 after ",50," stands for the queue position, which is compared separately below because
    // other jobs can change it.
    const QByteArray expected = "PDF,localhost," + QByteArray(cupsUser()) + ',' + title + ",text/plain,,"
        + QByteArray::number(kPaused) + ",50," + "1,0,0," + timeText(submitted("PDF", job.id()));
    // Size 0 with a null buffer asks for the length, terminator included.
    const int32_t needed = mlGetJobInfo("PDF", job.id(), 0, nullptr);
    EXPECT_EQ(needed, expected.size() + 1);

    // Too small by one byte, or by all but one: the needed size, and the buffer as it was.
    for (const int32_t size : {int32_t(1), needed - 1}) {
        // One byte longer than needed, so that a write past the end would show too.
        QByteArray buffer(needed + 1, 'x');
        EXPECT_EQ(mlGetJobInfo("PDF", job.id(), size, buffer.data()), needed) << size;
        EXPECT_EQ(buffer, QByteArray(needed + 1, 'x')) << size;
    }
    QByteArray buffer(needed + 1, 'x');
    // Success returns 0, not the length.
    ASSERT_EQ(mlGetJobInfo("PDF", job.id(), needed, buffer.data()), 0);
    // The position is the job's place in a queue that other tests print on as well.
    const QByteArray text(buffer.constData());
    EXPECT_EQ(buffer.at(needed), 'x');
    // Points at the first digit of the position, just after ",50,". The text before it and from
    // the following comma on must match exactly; the position itself need only be 1 or more.
    const qsizetype positionAt = expected.indexOf(",50,") + 4;
    EXPECT_EQ(text.left(positionAt), expected.left(positionAt));
    EXPECT_EQ(text.mid(text.indexOf(',', positionAt)), expected.mid(expected.indexOf(',', positionAt)));
    EXPECT_GE(text.mid(positionAt, text.indexOf(',', positionAt) - positionAt).toInt(), 1);
}

TEST_F(JobStatus, JobListInQueueOrderAcrossBatches)
{
    const PrivateQueue queue;
    ASSERT_TRUE(queue.made()) << cupsLastErrorString();
    char buffer[16] = "untouched";
    // An empty queue is a success with an empty text, not an error.
    EXPECT_EQ(mlGetAllJobInfo(queue.name(), sizeof buffer, buffer), 0);
    EXPECT_STREQ(buffer, "");

    // Twelve jobs whose documents never come: they stay in the queue, spooling, and the list has
    // to read a second batch for the last two. A job of another queue comes between them in the
    // server's numbering and must not shift that batch.
    std::vector<std::unique_ptr<ServerJob>> jobs;
    // Declared after the queue, these jobs are cancelled before the queue is deleted.
    std::unique_ptr<ServerJob> between;
    QByteArray expected;
    // Offsets just behind each line, for working out where a short buffer must be cut.
    QList<qsizetype> lineEnds;
    for (int i = 1; i <= 12; ++i) {
        // Placed between the fifth and sixth jobs, inside the first batch of ten.
        if (i == 6)
            between = std::make_unique<ServerJob>("PDF", uniqueTitle("between"), ServerJob::Kind::HeldWithDocument);
        // The loop number keeps titles apart that are made within one millisecond.
        const QByteArray title = uniqueTitle("list") + QByteArray::number(i);
        jobs.push_back(std::make_unique<ServerJob>(queue.name(), title, ServerJob::Kind::WithoutDocument));
        ASSERT_GT(jobs.back()->id(), 0);
        const int id = jobs.back()->id();
        // A list line starts with the job id and ends in CR LF. The format field is empty because
        // no document came, and the position counts from 1 within this queue.
        expected += QByteArray::number(id) + ',' + queue.name() + ",localhost," + cupsUser() + ',' + title + ",,,"
            + QByteArray::number(ML_JOB_STATUS_SPOOLING) + ",50," + QByteArray::number(i) + ",0,0,"
            + timeText(submitted(queue.name(), id)) + "\r\n";
        lineEnds.append(expected.size());
    }
    EXPECT_EQ(mlGetJobStatus(queue.name(), jobs.front()->id()), ML_JOB_STATUS_SPOOLING);

    const int32_t needed = int32_t(expected.size()) + 1;
    QByteArray whole(needed, 'x');
    const int32_t listed = mlGetAllJobInfo(queue.name(), needed, whole.data());
    // Reads again with the larger size so that a failure prints the whole list; the assertion on
    // `listed` still fails.
    if (listed > needed) {
        whole = QByteArray(listed, 'x');
        mlGetAllJobInfo(queue.name(), listed, whole.data());
    }
    EXPECT_EQ(QByteArray(whole.constData()), expected);
    ASSERT_EQ(listed, 0);

    // One byte short: the lines that fit, then nothing; the result is the size the whole list needs.
    QByteArray cut(needed, 'x');
    EXPECT_EQ(mlGetAllJobInfo(queue.name(), needed - 1, cut.data()), needed);
    // The twelfth line lacks room for its terminator, so the text ends behind the eleventh, at
    // index 10.
    EXPECT_EQ(QByteArray(cut.constData()), expected.left(lineEnds.at(10)));
    EXPECT_EQ(mlGetAllJobInfo(queue.name(), 0, nullptr), needed);
}

}  // namespace
