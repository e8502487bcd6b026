#include "CupsTest.h"

#include "platform/spooler/Jobs.h"
#include "platform/spooler/PrinterDC.h"
#include "support/PdfTools.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <optional>

namespace {

using spooler::Error;
using spooler::JobState;

// A job title no earlier run has used: cups-pdf names its files after the title and job number.
QString uniqueTitle(const char* what)
{
    return QStringLiteral("pertn%1%2%3")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch());
}

std::optional<spooler::JobInfo> findJob(const QString& printer, int id)
{
    const auto list = spooler::jobs(printer, spooler::JobSelection::All);
    for (const spooler::JobInfo& job : list.value) {
        if (job.id == id)
            return job;
    }
    return std::nullopt;
}

// The job once it has left the queue's active states; nullopt when it never did within a minute.
std::optional<spooler::JobInfo> waitForEnd(const QString& printer, int id)
{
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const std::optional<spooler::JobInfo> job = findJob(printer, id);
        if (job && job->state >= JobState::Cancelled)
            return job;
        QThread::msleep(200);
    }
    return std::nullopt;
}

// The file cups-pdf wrote for a job, "<title>-job_<id>.pdf" in its output folder.
QString cupsPdfOutput(const QString& title, int id)
{
    const QDir out(qEnvironmentVariable("PERTN_CUPS_PDF_OUT", QDir::home().filePath(QStringLiteral("PDF"))));
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        const QStringList found = out.entryList({QStringLiteral("*%1*job_%2.pdf").arg(title).arg(id)}, QDir::Files);
        if (!found.isEmpty())
            return out.filePath(found.front());
        QThread::msleep(200);
    }
    return {};
}

TEST_F(CupsTest, DocumentOfTwoPagesIsOneJobOfTwoPages)
{
    auto created = spooler::PrinterDC::create(queue());
    ASSERT_TRUE(created.ok()) << static_cast<int>(created.error);
    spooler::PrinterDC& dc = *created.value;
    const QString title = uniqueTitle("job");

    ASSERT_EQ(dc.startDoc(title), Error::None);
    const int id = dc.jobId();
    ASSERT_GT(id, 0);
    // The job exists from the start of the document, under our title.
    const std::optional<spooler::JobInfo> queued = findJob(queue(), id);
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->title, title);
    EXPECT_LT(queued->state, JobState::Cancelled);

    const int w = dc.caps().physicalWidth;
    const int h = dc.caps().physicalHeight;
    dc.select(gdi::Brush::solid(Qt::black));
    ASSERT_EQ(dc.startPage(), Error::None);
    ASSERT_TRUE(dc.rectangle(0, 0, w / 2, h / 2));  // page 1: the top left quarter
    ASSERT_EQ(dc.endPage(), Error::None);
    ASSERT_EQ(dc.startPage(), Error::None);
    ASSERT_TRUE(dc.rectangle(w / 2, h / 2, w, h));  // page 2: the bottom right quarter
    ASSERT_EQ(dc.endPage(), Error::None);
    ASSERT_EQ(dc.endDoc(), Error::None);
    EXPECT_EQ(dc.jobId(), id);

    const std::optional<spooler::JobInfo> ended = waitForEnd(queue(), id);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->state, JobState::Completed);
    // The server's own listing knows the job under the same number.
    EXPECT_TRUE(testsupport::runTool(QStringLiteral("lpstat"),
                                     {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue()})
                    .contains(QStringLiteral("%1-%2 ").arg(queue()).arg(id)));

    const QString pdf = cupsPdfOutput(title, id);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(testsupport::pdfPageCount(pdf), 2);
    // Text does not survive the filters; the pages are told apart by where they are black.
    const QImage first = testsupport::pdfPageImage(pdf, 1, 20);
    const QImage second = testsupport::pdfPageImage(pdf, 2, 20);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    const auto dark = [](const QImage& page, double fx, double fy) {
        return qGray(page.pixel(static_cast<int>(page.width() * fx), static_cast<int>(page.height() * fy))) < 64;
    };
    EXPECT_TRUE(dark(first, 0.25, 0.25));
    EXPECT_FALSE(dark(first, 0.75, 0.75));
    EXPECT_FALSE(dark(second, 0.25, 0.25));
    EXPECT_TRUE(dark(second, 0.75, 0.75));
    QFile::remove(pdf);
}

TEST_F(CupsTest, AbortedDocumentCancelsItsJob)
{
    auto created = spooler::PrinterDC::create(queue());
    ASSERT_TRUE(created.ok()) << static_cast<int>(created.error);
    spooler::PrinterDC& dc = *created.value;
    ASSERT_EQ(dc.startDoc(uniqueTitle("abort")), Error::None);
    const int id = dc.jobId();
    ASSERT_GT(id, 0);
    ASSERT_EQ(dc.startPage(), Error::None);
    dc.rectangle(0, 0, 100, 100);
    ASSERT_EQ(dc.abortDoc(), Error::None);
    EXPECT_FALSE(dc.inDocument());
    EXPECT_EQ(dc.endDoc(), Error::NoDocument);

    const std::optional<spooler::JobInfo> ended = waitForEnd(queue(), id);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->state, JobState::Cancelled);

    // The context takes the next document as a new job.
    ASSERT_EQ(dc.startDoc(uniqueTitle("after")), Error::None);
    EXPECT_GT(dc.jobId(), id);
    EXPECT_EQ(dc.abortDoc(), Error::None);
}

TEST_F(CupsTest, CancelJobStopsAQueuedJobAndKnowsNoStrangers)
{
    auto created = spooler::PrinterDC::create(queue());
    ASSERT_TRUE(created.ok()) << static_cast<int>(created.error);
    spooler::PrinterDC& dc = *created.value;
    ASSERT_EQ(dc.startDoc(uniqueTitle("cancel")), Error::None);
    const int id = dc.jobId();
    EXPECT_EQ(spooler::cancelJob(queue(), id), Error::None);
    const std::optional<spooler::JobInfo> ended = waitForEnd(queue(), id);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->state, JobState::Cancelled);
    EXPECT_EQ(spooler::cancelJob(queue(), 999999), Error::UnknownJob);
    EXPECT_EQ(spooler::lastServerStatus(), 0x0406);  // IPP client-error-not-found
    EXPECT_EQ(spooler::cancelJob(queue(), 0), Error::UnknownJob);
}

}  // namespace
