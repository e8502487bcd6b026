#include "platform/spooler/CupsTest.h"
#include "support/PdfTools.h"
#include "support/PertnProcess.h"
#include "support/PrivateCupsServer.h"
#include "support/TestInstallation.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>

#include <cups/cups.h>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

using testsupport::PrivateCupsServer;

const QString kRaceCard = QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh");
constexpr int kDemoDayRaces = 36;
// The print server's bound on an answer (platform/spooler), and room for starting the program.
constexpr qint64 kAnswerBoundMs = 10000;
constexpr qint64 kStartRoomMs = 5000;

// pertn print on an installation of its own, on a print server the test names.
class PrintProblems : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.valid());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(PERTN_STAGE_DIR "/bin/pertn.mfm"), inst.bin(QStringLiteral("pertn.mfm"))));
    }

    testsupport::ProgramRun print(QStringList arguments, const QByteArray& server, const QString& printer = {}) const
    {
        QProcessEnvironment environment = inst.environment();
        environment.insert(QStringLiteral("CUPS_SERVER"), QString::fromLocal8Bit(server));
        // The user's choice of a default, as lpoptions -d or the environment make it.
        if (!printer.isEmpty())
            environment.insert(QStringLiteral("PRINTER"), printer);
        return testsupport::runPertn(QStringList{QStringLiteral("print"), kRaceCard} + arguments
                                         << QStringLiteral("--install") << inst.dir(),
                                     environment);
    }

    QByteArray deadSocket() const { return QFile::encodeName(inst.scratch(QStringLiteral("none.sock"))); }

    testsupport::TestInstallation inst;
};

// A PDF is made without any print server: the day's 36 pages on the form's paper.
TEST_F(PrintProblems, PdfNeedsNoPrintServer)
{
    const QString out = inst.scratch(QStringLiteral("day.pdf"));
    const auto run = print({QStringLiteral("--pdf"), out}, deadSocket());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(testsupport::pdfPageCount(out), kDemoDayRaces);
    // B4 landscape, 364 x 257 mm.
    const QImage page = testsupport::pdfPageImage(out, 1, 72);
    EXPECT_NEAR(page.width(), 1032, 2);
    EXPECT_NEAR(page.height(), 729, 2);
}

// Each cause of a failed print has a message of its own under the code's, on stderr, exit 1.
TEST_F(PrintProblems, EachCauseGivesItsOwnMessage)
{
    PrivateCupsServer server;
    ASSERT_TRUE(server.running());
    struct CauseCase {
        const char* name;
        std::function<bool()> arrange;
        int code;
        QString cause;
    };
    const CauseCase cases[] = {
        {"no server", [] { return true; }, -1001, QStringLiteral("印刷サービス(CUPS)に接続できません")},
        {"stopped queue", [&] { return server.run(QStringLiteral("cupsdisable"), {QStringLiteral("PDF")}); }, -14,
         QStringLiteral("プリンタ「PDF」が停止しています")},
        {"refusing queue",
         [&] {
             return server.run(QStringLiteral("cupsenable"), {QStringLiteral("PDF")})
                 && server.run(QStringLiteral("cupsreject"), {QStringLiteral("PDF")});
         },
         -14, QStringLiteral("プリンタ「PDF」が印刷を受け付けていません")},
        {"no default printer",
         [&] {
             return server.run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("PDF")});
         },
         -1001, QStringLiteral("使えるプリンタが設定されていません")},
    };
    for (const CauseCase& c : cases) {
        ASSERT_TRUE(c.arrange()) << c.name;
        const auto run = print({QStringLiteral("--race"), QStringLiteral("1")},
                               std::string_view(c.name) == "no server" ? deadSocket() : server.socket());
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.err.contains(QStringLiteral("(Code = %1)\n").arg(c.code))) << c.name << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.cause)) << c.name << run.err.toStdString();
    }
}

// A server that takes the connection and never answers: the message comes within the bound and
// names it.
TEST_F(PrintProblems, FrozenServerFailsWithinTheBound)
{
    PrivateCupsServer server;
    ASSERT_TRUE(server.running());
    server.freeze();
    QElapsedTimer clock;
    clock.start();
    const auto run = print({QStringLiteral("--race"), QStringLiteral("1")}, server.socket());
    EXPECT_LT(clock.elapsed(), kAnswerBoundMs + kStartRoomMs);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("ML1001 標準プリンタ設定なし (Code = -1001)")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("印刷サービス(CUPS)が10秒待っても応答しません")))
        << run.err.toStdString();
}

// The job attributes of a job of the private server.
QHash<QString, QString> jobAttributes(const QByteArray& server, int job)
{
    const ScopedCupsEnvironment environment("CUPS_SERVER", server);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QHash<QString, QString> attributes;
    for (ipp_attribute_t* a = answer ? ippFirstAttribute(answer) : nullptr; a; a = ippNextAttribute(answer)) {
        char value[1024];
        ippAttributeString(a, value, sizeof value);
        if (ippGetName(a))
            attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
    }
    ippDelete(answer);
    return attributes;
}

// The file cups-pdf wrote into the private server's folder for a job of the program (its title
// "ぺるたん" as cups-pdf spells it), once the job is complete; empty when none came within a minute.
QString cupsPdfOutput(const PrivateCupsServer& server, int job)
{
    const QDir out(server.pdfFolder());
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (jobAttributes(server.socket(), job).value(QStringLiteral("job-state")) == QStringLiteral("completed")) {
            const QStringList found = out.entryList(
                {QStringLiteral("343_201_272_343_202_213_343_201_237_343_202_223_*job_%1.pdf").arg(job)}, QDir::Files);
            if (!found.isEmpty())
                return out.filePath(found.front());
        }
        QThread::msleep(200);
    }
    return {};
}

// Everything drawn counts, the lightest tints of the form too.
constexpr int kAnyInk = 250;

// On a queue that takes only A4 the B4 form is scaled to A4, centred and whole; a paper the queue
// does not take is refused with its cause.
TEST_F(PrintProblems, A4OnlyQueueGetsThePageScaledToA4)
{
    PrivateCupsServer server(PrivateCupsServer::Queues::WithA4Only);
    ASSERT_TRUE(server.running());
    const auto run = print({QStringLiteral("--race"), QStringLiteral("11")}, server.socket(), QStringLiteral("A4"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // One job per course, numbered from 1 on this server.
    const QHash<QString, QString> job = jobAttributes(server.socket(), 1);
    EXPECT_EQ(job.value(QStringLiteral("job-printer-uri")).section(QLatin1Char('/'), -1), QStringLiteral("A4"));
    EXPECT_EQ(job.value(QStringLiteral("media")), QStringLiteral("iso_a4_210x297mm"));
    // The page is scaled by the program, not by the server's filters.
    EXPECT_FALSE(job.contains(QStringLiteral("natural-scaling")));
    EXPECT_FALSE(job.contains(QStringLiteral("fit-to-page")));

    const QString printed = cupsPdfOutput(server, 1);
    ASSERT_FALSE(printed.isEmpty());
    // The queue feeds A4 upright and turns the landscape page onto it, as a printer does.
    const QImage page = testsupport::pdfPageImage(printed, 1, 72);
    EXPECT_NEAR(std::min(page.width(), page.height()), 595, 2);
    EXPECT_NEAR(std::max(page.width(), page.height()), 842, 2);
    // Whole: white on every side, and the form's drawing at 81 % of its size on B4.
    const QString b4 = inst.scratch(QStringLiteral("b4.pdf"));
    ASSERT_EQ(
        print({QStringLiteral("--race"), QStringLiteral("11"), QStringLiteral("--pdf"), b4}, deadSocket()).exitCode, 0);
    const QRect drawn = testsupport::inkBox(page, kAnyInk);
    const QRect form = testsupport::inkBox(testsupport::pdfPageImage(b4, 1, 72), kAnyInk);
    ASSERT_FALSE(drawn.isNull());
    ASSERT_FALSE(form.isNull());
    EXPECT_GT(drawn.left(), 0);
    EXPECT_GT(drawn.top(), 0);
    EXPECT_LT(drawn.right(), page.width() - 1);
    EXPECT_LT(drawn.bottom(), page.height() - 1);
    EXPECT_NEAR(std::max(drawn.width(), drawn.height()), std::max(form.width(), form.height()) * 0.81, 3);
    EXPECT_NEAR(std::min(drawn.width(), drawn.height()), std::min(form.width(), form.height()) * 0.81, 3);

    const auto refused = print(
        {QStringLiteral("--race"), QStringLiteral("11"), QStringLiteral("--paper"), QStringLiteral("A3")},
        server.socket(), QStringLiteral("A4"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("プリンタ「A4」はA3の用紙に対応していません")))
        << refused.err.toStdString();
}

// A queue that takes B4 under a name of its own (cups-pdf's custom_256.47x363.01mm) gets the form
// on B4, unscaled.
TEST_F(PrintProblems, QueueThatTakesB4GetsTheFormOnB4)
{
    PrivateCupsServer server;
    ASSERT_TRUE(server.running());
    const auto run = print({QStringLiteral("--race"), QStringLiteral("11")}, server.socket());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(jobAttributes(server.socket(), 1).value(QStringLiteral("media")), QStringLiteral("jis_b4_257x364mm"));
}

// --paper A4 with --pdf: A4 pages without a printer.
TEST_F(PrintProblems, PaperOptionChoosesThePdfsPaper)
{
    const QString out = inst.scratch(QStringLiteral("a4.pdf"));
    const auto run = print({QStringLiteral("--race"), QStringLiteral("1"), QStringLiteral("--pdf"), out,
                            QStringLiteral("--paper"), QStringLiteral("A4")},
                           deadSocket());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage page = testsupport::pdfPageImage(out, 1, 72);
    EXPECT_NEAR(page.width(), 842, 2);
    EXPECT_NEAR(page.height(), 595, 2);
}

// One PNG per race through the engine's bitmap pages, named by date, course and race number, at the
// resolution asked for.
TEST_F(PrintProblems, PngWritesOnePicturePerRace)
{
    const QString folder = inst.scratch(QStringLiteral("png"));
    const auto run = print({QStringLiteral("--race"), QStringLiteral("2"), QStringLiteral("--png"), folder,
                            QStringLiteral("--dpi"), QStringLiteral("50")},
                           deadSocket());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("20261219_中京_02R.png"), QStringLiteral("20261219_中山_02R.png"),
                           QStringLiteral("20261219_阪神_02R.png")}));
    const QImage page(QDir(folder).filePath(names.value(0)));
    // B4 landscape at 50 dpi: 364 mm and 257 mm are 716.5 and 505.9 pixels.
    EXPECT_NEAR(page.width(), 717, 1);
    EXPECT_NEAR(page.height(), 506, 1);
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 3);
}

}  // namespace
