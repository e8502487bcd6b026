/*
 * Lets two users of one installation meet: two batch commands at once, or a batch command and the
 * window's side played by the test. The shared state is the BabaSisu.csv table and the Temp
 * folder. Processes are started with startPertn, which returns while they run, and collected with
 * finishPertn, so the work in between overlaps. The tests then check that no registration is lost
 * and that no report is mixed up with another.
 */
#include "app/shell/RaceApp.h"
#include "app/shell/TempFolderLock.h"
#include "platform/profile/Profile.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/DayDescriptions.h"
#include "support/TestFiles.h"
#include "support/TestInstallation.h"

#include <QFile>

#include <gtest/gtest.h>

using testsupport::finishPertn;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Commands of two processes on one installation, as a busy user or a scheduled job runs them.
class ConcurrentCommandsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(inst.valid()); }

    QString table() const { return inst.bin(QStringLiteral("BabaSisu.csv")); }

    testsupport::TestInstallation inst;
};

TEST_F(ConcurrentCommandsTest, TwoRegistrationsAtOnceAreBothKept)
{
    const QString first = inst.dayArchive(QStringLiteral("first.lzh"), testsupport::resultsDay(2026, 1219));
    const QString second = inst.dayArchive(QStringLiteral("second.lzh"), testsupport::resultsDay(2026, 1220));
    // An empty path means that the archive could not be made.
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    // A clash shows only when the two processes happen to interleave badly, so the run is
    // repeated.
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        // Every round starts again from one old row, so both new rows have to be added anew.
        ASSERT_TRUE(writeFile(table(), "04061205,-12,*\r\nEND\r\n"));
        // Both processes are started before either is waited for; finishing the first before
        // starting the second would test nothing concurrent.
        auto a = inst.startPertn({QStringLiteral("babasisu"), first, QStringLiteral("--register")});
        auto b = inst.startPertn({QStringLiteral("babasisu"), second, QStringLiteral("--register")});
        const auto ranA = finishPertn(*a);
        const auto ranB = finishPertn(*b);
        ASSERT_EQ(ranA.exitCode, 0) << ranA.err.toStdString();
        ASSERT_EQ(ranB.exitCode, 0) << ranB.err.toStdString();
        const QByteArray saved = readFile(table());
        // The rows stand in date order whichever process saved last: the old one, 261219, 261220,
        // then END.
        ASSERT_TRUE(saved.startsWith("04061205,-12,*\r\n26121906,") && saved.contains("\r\n26122006,")
                    && saved.endsWith("\r\nEND\r\n"))
            << saved.toStdString();
        // Three rows and END make four line ends. Had one process saved over the other's row,
        // there would be three.
        ASSERT_EQ(saved.count("\r\n"), 4);
    }
}

TEST_F(ConcurrentCommandsTest, TwoReportsAtOnceEachReportTheirOwnDay)
{
    const QString first = inst.dayArchive(QStringLiteral("first.lzh"), testsupport::raceCardDay(2026, 1219));
    const QString second = inst.dayArchive(QStringLiteral("second.lzh"), testsupport::raceCardDay(2026, 1220));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE(round);
        auto a = inst.startPertn({QStringLiteral("report"), first});
        auto b = inst.startPertn({QStringLiteral("report"), second});
        const auto ranA = finishPertn(*a);
        const auto ranB = finishPertn(*b);
        ASSERT_EQ(ranA.exitCode, 0) << ranA.err.toStdString();
        ASSERT_EQ(ranB.exitCode, 0) << ranB.err.toStdString();
        // Compared whole, so a notice about waiting for the folder may not appear on standard
        // output; it belongs on standard error.
        ASSERT_EQ(ranA.out, inst.temp(QStringLiteral("20261219.txt\n")));
        ASSERT_EQ(ranB.out, inst.temp(QStringLiteral("20261220.txt\n")));
        ASSERT_TRUE(sjis::toUnicode(readFile(inst.temp(QStringLiteral("20261219.txt"))))
                        .startsWith(QStringLiteral("2026年12月19日(")));
        ASSERT_TRUE(sjis::toUnicode(readFile(inst.temp(QStringLiteral("20261220.txt"))))
                        .startsWith(QStringLiteral("2026年12月20日(")));
        ASSERT_EQ(inst.tempFiles(), (QStringList{QStringLiteral("20261219.txt"), QStringLiteral("20261220.txt")}));
        // Removed so that the next round cannot pass on the reports of this one.
        QFile::remove(inst.temp(QStringLiteral("20261219.txt")));
        QFile::remove(inst.temp(QStringLiteral("20261220.txt")));
    }
}

// The window holds the Temp folder while its command runs: a batch command waits, says so,
// and goes on once the window is done.
TEST_F(ConcurrentCommandsTest, ABatchCommandWaitsForTheTempFolder)
{
    const QString card = inst.dayArchive(QStringLiteral("card.lzh"), testsupport::raceCardDay(2026, 1219));
    ASSERT_FALSE(card.isEmpty());
    // The test plays the window by locking the very file the command will try, its path taken from
    // TempFolderLock itself.
    files::FileLock held(TempFolderLock::lockFilePath(inst.temp()));
    ASSERT_EQ(held.tryLock(), files::FileLock::Result::Locked);
    auto report = inst.startPertn({QStringLiteral("report"), card});
    // waitForReadyRead watches the current read channel, which is standard output by default. The
    // notice comes on standard error, so without this line the wait would run out.
    report->setReadChannel(QProcess::StandardError);
    ASSERT_TRUE(report->waitForReadyRead(10000));
    EXPECT_TRUE(QString::fromUtf8(report->readAllStandardError()).contains(QStringLiteral("一時ﾌｫﾙﾀﾞを使用中です")));
    // The notice alone is not enough: the command must still be alive and must not have written
    // its report yet.
    EXPECT_EQ(report->state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(inst.temp(QStringLiteral("20261219.txt"))));
    // Has to come before finishPertn, or this process would wait for a command that is waiting for
    // this process's lock.
    held.unlock();
    const auto ran = finishPertn(*report);
    EXPECT_EQ(ran.exitCode, 0) << ran.err.toStdString();
    EXPECT_EQ(ran.out, inst.temp(QStringLiteral("20261219.txt\n")));
}

// The app loads the table, the batch command adds a row to the file while the callback runs, and
// the app then adds its own row in memory. Saving its loaded copy as it stands would drop the
// batch row, so all three rows must be found afterwards.
TEST_F(ConcurrentCommandsTest, TheWindowsExitSaveKeepsABatchRegistration)
{
    ASSERT_TRUE(writeFile(table(), "04061205,-12,*\r\nEND\r\n"));
    const QString results = inst.dayArchive(QStringLiteral("results.lzh"), testsupport::resultsDay(2026, 1219));
    ASSERT_FALSE(results.isEmpty());
    ui::ScopedScriptedUi ui;
    Profile profile(inst.scratch(QStringLiteral("profile.ini")));
    CRaceApp app(profile);
    // Stays -1 if the callback is never run, which the check for 0 then catches.
    int batchExit = -1;
    app.InitInstance(inst.dir() + QStringLiteral("/bin"), [&] {
        batchExit = inst.pertn({QStringLiteral("babasisu"), results, QStringLiteral("--register")}).exitCode;
        app.SetBabaSisu(QStringLiteral("261220"), QStringLiteral("09"), QStringLiteral("3"), QStringLiteral("*"));
    });
    EXPECT_EQ(batchExit, 0);
    const QByteArray saved = readFile(table());
    EXPECT_TRUE(saved.startsWith("04061205,-12,*\r\n26121906,")) << saved.toStdString();
    // The date 261220 and course 09 form the key 26122009, followed by the two values 3 and *.
    EXPECT_TRUE(saved.endsWith("\r\n26122009,3,*\r\nEND\r\n")) << saved.toStdString();
    EXPECT_TRUE(ui->messages().isEmpty());
}

}  // namespace
