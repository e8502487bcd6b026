/*
 * Runs the season command of the pertn program as a process of its own and checks its exit code,
 * its two output streams and the files it writes. The fixture lays out an installation holding one
 * complete day, a race card under Race and results under Seiseki, and the tests then add days or
 * vary the arguments. Results go to standard output, reasons for skipping a day or refusing the
 * arguments to standard error.
 */
#include "support/TestFiles.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

const QString kRaceCard = QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh");
const QString kResults = QStringLiteral(PERTN_SOURCE_DIR "/samples/Seiseki/SEI20261219.lzh");

class SeasonCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.valid());
        // QFile::copy creates no folders and overwrites nothing, so both folders have to exist
        // before the archives are copied in. A fatal failure here keeps the test body from running
        // on half an installation.
        ASSERT_TRUE(QDir(inst.dir()).mkpath(QStringLiteral("Race")));
        ASSERT_TRUE(QDir(inst.dir()).mkpath(QStringLiteral("Seiseki")));
        ASSERT_TRUE(QFile::copy(kRaceCard, inst.dir() + QStringLiteral("/Race/DEN20261219.lzh")));
        ASSERT_TRUE(QFile::copy(kResults, inst.dir() + QStringLiteral("/Seiseki/SEI20261219.lzh")));
    }

    testsupport::TestInstallation inst;
};

// The demo day counted, a day without results and a damaged one named, the CSV and the chart written.
TEST_F(SeasonCommandTest, TheDemoDayWithTableCsvAndChart)
{
    // Two more days, each incomplete in its own way: 20261226 has a card but no results, 20261227
    // has results but a card that cannot be read. Neither stops the run, which still exits with 0.
    ASSERT_TRUE(QFile::copy(kRaceCard, inst.dir() + QStringLiteral("/Race/DEN20261226.lzh")));
    ASSERT_TRUE(testsupport::writeFile(inst.dir() + QStringLiteral("/Race/DEN20261227.lzh"), "damaged"));
    ASSERT_TRUE(QFile::copy(kResults, inst.dir() + QStringLiteral("/Seiseki/SEI20261227.lzh")));
    const QString csv = inst.scratch(QStringLiteral("season.csv"));
    const QString png = inst.scratch(QStringLiteral("season.png"));
    const auto run = inst.pertn({QStringLiteral("season"), QStringLiteral("--csv"), csv, QStringLiteral("--png"), png});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The period printed spans the days counted, not the files found: it ends on 20261219 although
    // cards for the 26th and 27th lie in the folder.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("成績集計  20261219 - 20261219  1日 36レース\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("■ 競馬場 中山")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("20261226 skipped: 成績の圧縮ﾌｧｲﾙがありません")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("20261227 skipped: 出馬表の圧縮ﾌｧｲﾙ DEN20261227.lzh を読めません")))
        << run.err.toStdString();

    const QByteArray table = testsupport::readFile(csv);
    EXPECT_TRUE(table.startsWith("group,key,breakdown,races,runners,wins,top2,top3,win_return_pct,place_return_pct,"
                                 "pairs,pair_hits,umaren_return_pct,wide_return_pct\n"));
    // Every race has one favourite: 36 runners over 36 races.
    EXPECT_TRUE(table.contains("\nfavourite,1,all,36,36,")) << table.toStdString();
    EXPECT_TRUE(table.contains("\ngrade,Ａ,course:中山,"));

    const QImage chart(png);
    // A null image means the file is missing or cannot be decoded; the pixel loop needs a real
    // one.
    ASSERT_FALSE(chart.isNull());
    EXPECT_EQ(chart.size(), QSize(1181, 591));
    int blue = 0;
    // Every second pixel both ways gives 591 x 296 samples, so 1000 hits stand for about 4000
    // pixels of exactly this colour.
    for (int y = 0; y < chart.height(); y += 2) {
        for (int x = 0; x < chart.width(); x += 2)
            blue += chart.pixelColor(x, y) == QColor(0x30, 0x70, 0xB0);
    }
    EXPECT_GT(blue, 1000);  // the win return bars
}

TEST_F(SeasonCommandTest, PeriodAndWrongArguments)
{
    // The period starts one day after the only day installed. Finding nothing to count is no
    // error: the exit code stays 0 and a message takes the table's place.
    const auto none = inst.pertn({QStringLiteral("season"), QStringLiteral("--from"), QStringLiteral("20261220")});
    ASSERT_EQ(none.exitCode, 0) << none.err.toStdString();
    EXPECT_TRUE(none.out.contains(QStringLiteral("集計できた日はありません")));
    // A date of four digits, a date with month 13 and day 32, and an argument belonging to no
    // option: each ends with code 2 and the usage line.
    for (const QStringList& wrong :
         {QStringList{QStringLiteral("--from"), QStringLiteral("2026")},
          QStringList{QStringLiteral("--to"), QStringLiteral("20261332")}, QStringList{QStringLiteral("extra")}}) {
        const auto run = inst.pertn(QStringList{QStringLiteral("season")} + wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: pertn season")));
    }
    // The arguments are well formed here, so the failure to write gives 1 and not the 2 of a wrong
    // command line.
    const auto folder = inst.pertn({QStringLiteral("season"), QStringLiteral("--csv"), inst.dir()});
    EXPECT_EQ(folder.exitCode, 1);  // a folder is no file to write over
}

}  // namespace
