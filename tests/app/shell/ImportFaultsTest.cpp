#include "app/data/HaraiFile.h"
#include "app/data/SeisekiFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/screens/BabaSisuDlg.h"
#include "app/screens/ControlId.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/DayDescriptions.h"
#include "support/LhaArchives.h"
#include "support/TestFiles.h"
#include "support/TestInstallation.h"
#include "tools/datagen/DayWriter.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::ResultsRun;
using testsupport::writeFile;

namespace {

// Archives and Temp folders as real downloads and years of use leave them.
class ImportFaultsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(inst.valid()); }

    QString table() const { return inst.bin(QStringLiteral("BabaSisu.csv")); }

    // What the track index window registers for every course node of the results, in a copy
    // of the shipped table.
    QByteArray registeredByTheWindow(const QJsonObject& day)
    {
        const QString folder = inst.scratch(QStringLiteral("window/"));
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(datagen::writeDay(day, folder).isEmpty());
        CSeisekiFile seiseki;
        CHaraiFile harai;
        CKijyunTime kijyunTime;
        CBabaSisu babaSisu;
        EXPECT_TRUE(seiseki.LoadSeiseki(folder + CSeisekiFile::fileName()));
        EXPECT_TRUE(harai.LoadHarai(folder + CHaraiFile::fileName()));
        EXPECT_TRUE(kijyunTime.LoadKijyunTime(inst.bin(QStringLiteral("KijyunTime.csv"))));
        const QString windowTable = folder + QStringLiteral("BabaSisu.csv");
        EXPECT_TRUE(writeFile(windowTable, "END\r\n"));
        EXPECT_TRUE(babaSisu.LoadBabaSisu(windowTable));
        ui::ScopedScriptedUi ui;
        CBabaSisuDlg dialog(seiseki, harai, kijyunTime, babaSisu);
        QTreeWidget* tree = findControl<QTreeWidget>(dialog, CBabaSisuDlg::IdTree);
        QTreeWidgetItem* date = tree->topLevelItem(0);
        for (int course = 0; course < date->childCount(); ++course) {
            tree->setCurrentItem(date->child(course));
            ui->queueAnswer(ui::Answer::Yes);  // a course listed twice is registered again as it is
            findControl<QPushButton>(dialog, CBabaSisuDlg::IdToroku)->click();
        }
        EXPECT_TRUE(babaSisu.SaveBabaSisu());
        return readFile(windowTable);
    }

    testsupport::TestInstallation inst;
};

TEST_F(ImportFaultsTest, TheBatchRegistersWhatTheWindowRegisters)
{
    const struct {
        const char* name;
        QList<ResultsRun> runs;
        int courseDays;
    } cases[] = {
        // 中山 R1, R2, 阪神 R1, 中山 R3: the last run of 中山 belongs to its first meeting day.
        {"a course in two runs", {{6, 1219, {1, 2}}, {9, 1219, {1}}, {6, 1219, {3}}}, 2},
        // A weekend file interleaved by course: Sunday's races join Saturday's meeting days.
        {"a weekend", {{6, 1219, {1, 2}}, {9, 1219, {1, 2}}, {6, 1220, {1, 2}}, {9, 1220, {1, 2}}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject day = testsupport::resultsRuns(c.runs);
        const QByteArray expected = registeredByTheWindow(day);
        ASSERT_EQ(expected.count("\r\n"), c.courseDays + 1) << expected.toStdString();
        EXPECT_FALSE(expected.contains(",*,*")) << expected.toStdString();
        const QString archive = inst.dayArchive(QStringLiteral("results.lzh"), day);
        ASSERT_FALSE(archive.isEmpty());
        for (const char* overwrite : {"", "--overwrite"}) {
            ASSERT_TRUE(writeFile(table(), "END\r\n"));
            QStringList arguments{QStringLiteral("babasisu"), archive, QStringLiteral("--register")};
            if (*overwrite)
                arguments << QString::fromLatin1(overwrite);
            const auto run = inst.pertn(arguments);
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_FALSE(run.err.contains(QStringLiteral("既に登録"))) << run.err.toStdString();
            EXPECT_EQ(readFile(table()), expected) << overwrite;
            EXPECT_EQ(run.out.count(QStringLiteral("# ")), c.courseDays);
        }
    }
}

// A later download must never be read with the files an earlier one left in Temp.
TEST_F(ImportFaultsTest, DataFilesOfAnEarlierDayAreNotRead)
{
    // An earlier day's horse master left behind, and a race card archive without one.
    const QString stale = inst.scratch(QStringLiteral("stale/"));
    ASSERT_TRUE(QDir().mkpath(stale));
    ASSERT_TRUE(datagen::writeDay(testsupport::raceCardDay(2026, 1212), stale).isEmpty());
    ASSERT_TRUE(QFile::copy(stale + QStringLiteral("JRACUMAJ.DAT"), inst.temp(QStringLiteral("JRACUMAJ.DAT"))));
    const QString cardOnly = inst.scratch(QStringLiteral("card/"));
    ASSERT_TRUE(QDir().mkpath(cardOnly));
    ASSERT_TRUE(datagen::writeDay(testsupport::raceCardDay(2026, 1219), cardOnly).isEmpty());
    const QString archive = inst.scratch(QStringLiteral("card.lzh"));
    ASSERT_TRUE(testsupport::makeLhaArchive(archive, cardOnly, {QStringLiteral("JRACDEN1.DAT")}));

    const auto report = inst.pertn({QStringLiteral("report"), archive});
    EXPECT_NE(report.exitCode, 0);
    EXPECT_TRUE(report.err.contains(QStringLiteral("JRA-VAN")))
        << report.err.toStdString();  // the data version message
    EXPECT_FALSE(QFile::exists(inst.temp(QStringLiteral("20261219.txt"))));
    // The batch commands read the archive's files from memory: the earlier file is left as it was.
    const QStringList earlierOnly{QStringLiteral("JRACUMAJ.DAT")};
    EXPECT_EQ(inst.tempFiles(), earlierOnly) << inst.tempFiles().join(' ').toStdString();

    // A damaged archive leaves nothing of itself behind either.
    ASSERT_TRUE(writeFile(inst.scratch(QStringLiteral("broken.lzh")), readFile(archive).left(200)));
    EXPECT_NE(inst.pertn({QStringLiteral("babasisu"), inst.scratch(QStringLiteral("broken.lzh"))}).exitCode, 0);
    EXPECT_EQ(inst.tempFiles(), earlierOnly) << inst.tempFiles().join(' ').toStdString();
}

TEST_F(ImportFaultsTest, MembersInLowerOrMixedCaseAreFound)
{
    const QString folder = inst.scratch(QStringLiteral("files/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(datagen::writeDay(testsupport::raceCardDay(2026, 1219), folder).isEmpty());
    for (const auto& [card, horses] :
         {std::pair{"jracden1.dat", "jracumaj.dat"}, std::pair{"JracDen1.Dat", "jRACUMAJ.DAT"}}) {
        SCOPED_TRACE(card);
        QDir(folder).rename(QDir(folder).entryList({QStringLiteral("*den1*")}, QDir::Files, QDir::Name).value(0), card);
        QDir(folder).rename(QDir(folder).entryList({QStringLiteral("*umaj*")}, QDir::Files, QDir::Name).value(0),
                            horses);
        const QString archive = inst.scratch(QStringLiteral("card.lzh"));
        QFile::remove(archive);
        ASSERT_TRUE(
            testsupport::makeLhaArchive(archive, folder, {QString::fromLatin1(card), QString::fromLatin1(horses)}));
        const auto report = inst.pertn({QStringLiteral("report"), archive});
        ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
        const QString text = sjis::toUnicode(readFile(inst.temp(QStringLiteral("20261219.txt"))));
        EXPECT_TRUE(text.startsWith(QStringLiteral("2026年12月19日(")));
        EXPECT_TRUE(text.contains(QStringLiteral("ウマ")));  // the horse master was read
        EXPECT_EQ(inst.tempFiles(), QStringList{QStringLiteral("20261219.txt")});
    }
}

}  // namespace
