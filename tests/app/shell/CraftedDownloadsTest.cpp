/*
 * Feeds pertn archives whose date fields hold path parts, separators or impossible days, and
 * checks that the command refuses them without touching a file. Each case builds an archive from
 * the crafted date, runs report or babasisu on it, and then compares the files on disk with their
 * state before. The second test ends with a good day, to show that the table still takes
 * registrations.
 */
#include "platform/sjis/Sjis.h"
#include "support/DayDescriptions.h"
#include "support/TestFiles.h"
#include "support/TestInstallation.h"

#include <QFile>

#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Downloads whose date bytes are made to name files and table lines.
class CraftedDownloadsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(inst.valid()); }

    testsupport::TestInstallation inst;
};

TEST_F(CraftedDownloadsTest, ARaceCardDateNamesNoFileOutsideTemp)
{
    const QString outside = inst.scratch(QStringLiteral("zz.txt"));  // INSTALL/Temp/../../zz.txt
    ASSERT_TRUE(writeFile(outside, "keep"));
    // Year and day are joined to form the report's name: "../." and "./zz" give "../../zz", which
    // with ".txt" is the file above. The second pair is all digits, but December has no day 32.
    for (const auto& [year, monthDay] : {std::pair{"../.", "./zz"}, std::pair{"2026", "1232"}}) {
        const QString archive = inst.dayArchive(QStringLiteral("card.lzh"), testsupport::raceCardDay(year, monthDay));
        ASSERT_FALSE(archive.isEmpty());
        const auto report = inst.pertn({QStringLiteral("report"), archive});
        EXPECT_NE(report.exitCode, 0) << year << monthDay;
        EXPECT_TRUE(report.err.contains(QStringLiteral("日付が正しくないため"))) << report.err.toStdString();
        EXPECT_TRUE(report.out.isEmpty());
        EXPECT_TRUE(inst.tempFiles().isEmpty()) << inst.tempFiles().join(' ').toStdString();
    }
    EXPECT_EQ(readFile(outside), QByteArray("keep"));
}

TEST_F(CraftedDownloadsTest, AResultsDateWritesNoLineIntoTheTable)
{
    // Three registered days and the END line, compared byte for byte after each refused run.
    const QByteArray registered = "04061205,-12,*\r\n05010106,7,3\r\n26121906,-5,*\r\nEND\r\n";
    ASSERT_TRUE(writeFile(inst.bin(QStringLiteral("BabaSisu.csv")), registered));
    // Each value fills the four characters of month and day: the first would begin a new line
    // reading END, the second would add a field, the third has month 13.
    for (const char* monthDay : {"\nEND", ",219", "1301"}) {
        const QString archive = inst.dayArchive(QStringLiteral("results.lzh"),
                                                testsupport::resultsDay(QStringLiteral("2026"), monthDay));
        ASSERT_FALSE(archive.isEmpty());
        const auto run = inst.pertn({QStringLiteral("babasisu"), archive, QStringLiteral("--register")});
        EXPECT_NE(run.exitCode, 0) << monthDay;
        EXPECT_TRUE(run.err.contains(QStringLiteral("馬場指数を登録できません。"))) << run.err.toStdString();
        EXPECT_EQ(readFile(inst.bin(QStringLiteral("BabaSisu.csv"))), registered) << monthDay;
    }
    // The registered days are all still there for the next registration.
    const QString good = inst.dayArchive(QStringLiteral("results.lzh"), testsupport::resultsDay(2026, 1220));
    ASSERT_EQ(inst.pertn({QStringLiteral("babasisu"), good, QStringLiteral("--register")}).exitCode, 0);
    const QByteArray after = readFile(inst.bin(QStringLiteral("BabaSisu.csv")));
    // The last five bytes are "END" and its line end; without them the old lines must come first,
    // unchanged, with the new day after them.
    EXPECT_TRUE(after.startsWith(registered.left(registered.size() - 5))) << after.toStdString();
    EXPECT_TRUE(after.contains("\r\n26122006,")) << after.toStdString();
    EXPECT_TRUE(after.endsWith("\r\nEND\r\n"));
}

}  // namespace
