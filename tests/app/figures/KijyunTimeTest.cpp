/*
 * Checks how standard times are read from comma-separated lines and looked up again by track code,
 * distance and course. A cell of four digits is minutes, seconds and tenths and comes back as
 * plain tenths, so "1335" is 60 + 33.5 s = 935. A lookup gives 0 wherever the table has no time,
 * so a misplaced row or section shows as 0 or as another cell's value.
 */
#include "app/figures/KijyunTime.h"

#include "app/resources/StringTable.h"
#include "platform/sjis/Sjis.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "support/LoadFromBytes.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

constexpr int kTurf = 0;
constexpr int kDirt = 23;

CKijyunTime load(const QByteArray& text)
{
    return testsupport::loadFromBytes(text, &CKijyunTime::load);
}

TEST(KijyunTime, ReadsBothSectionsRowByRow)
{
    const CKijyunTime table = load("TURF,\x8E\x44\x96\x79,...\r\n"  // a header: the course names are ignored
                                   "1000,0575,*,,0580,0581,0582,0583,0584,0585,0586\r\n"
                                   "1100,1050\r\n"
                                   "1600,1335,1336,1337,1338,1339,1340,1341,1342,1343,1344,9999\r\n"
                                   "DART,course names\r\n"
                                   "1150,1100,1101,1102\r\n"
                                   "END\r\n"
                                   "1600,1999\r\n");
    EXPECT_EQ(table.GetKijyunTime(kTurf, 1000, 1), 575);  // "0575" is 57.5 s
    EXPECT_EQ(table.GetKijyunTime(kTurf, 1000, 2), 0);  // "*"
    EXPECT_EQ(table.GetKijyunTime(kTurf, 1000, 3), 0);  // empty cell
    EXPECT_EQ(table.GetKijyunTime(kTurf, 1000, 10), 586);
    EXPECT_EQ(table.GetKijyunTime(kTurf, 1100, 1), 650);
    EXPECT_EQ(table.GetKijyunTime(kTurf, 1100, 2), 0);  // short row: the rest stays 0
    EXPECT_EQ(table.GetKijyunTime(kTurf, 1600, 10), 944);  // the eleventh cell is ignored
    EXPECT_EQ(table.GetKijyunTime(kDirt, 1100, 3), 702);  // 1150 m lands in the 1100 m row
    EXPECT_EQ(table.GetKijyunTime(kDirt, 1150, 3), 702);
    // Dirt has "1100" = 700 here and turf has 650, so a track code sent to the wrong section
    // cannot pass.
    EXPECT_EQ(table.GetKijyunTime(24, 1100, 1), 700);
    EXPECT_EQ(table.GetKijyunTime(29, 1100, 2), 701);
    EXPECT_EQ(table.GetKijyunTime(25, 1100, 1), 650);  // any other track code is turf
    EXPECT_EQ(table.GetKijyunTime(kDirt, 1600, 1), 0);  // after END nothing is read
}

TEST(KijyunTime, OnlyTheExactLabelTurfSelectsTheTurfArray)
{
    // A label other than TURF puts the rows below it in the dirt section, so "1200,1100" turns up
    // there as 700.
    const CKijyunTime table = load("TURFS,x\r\n1200,1100\r\nTURF\r\n1400,1230\r\n");
    EXPECT_EQ(table.GetKijyunTime(kTurf, 1200, 1), 0);
    EXPECT_EQ(table.GetKijyunTime(kDirt, 1200, 1), 700);
    EXPECT_EQ(table.GetKijyunTime(kTurf, 1400, 1), 830);  // no comma: the whole line is the label
}

TEST(KijyunTime, OnlyEndGivesAnEmptyTable)
{
    const CKijyunTime table = load("END\r\n");
    for (int kyori = 1000; kyori < 3700; kyori += 100)
        EXPECT_EQ(table.GetKijyunTime(kTurf, kyori, 5) + table.GetKijyunTime(kDirt, kyori, 5), 0);
}

TEST(KijyunTime, OutsideTheTableIsNoTime)
{
    // The rows for 900 and 3700 m lie just outside 1000 to 3600 and must be dropped. 3650 m falls
    // in the 3600 m row, where "2301" is 2 × 600 + 301 = 1501.
    const CKijyunTime table = load("TURF\r\n900,0500\r\n3700,3000\r\n3600,2300,2301\r\n");
    EXPECT_EQ(table.GetKijyunTime(kTurf, 900, 1), 0);
    EXPECT_EQ(table.GetKijyunTime(kTurf, 3700, 1), 0);
    EXPECT_EQ(table.GetKijyunTime(kTurf, 3650, 2), 1501);
    EXPECT_EQ(table.GetKijyunTime(kTurf, 3600, 0), 0);
    EXPECT_EQ(table.GetKijyunTime(kTurf, 3600, 11), 0);
    EXPECT_EQ(table.GetKijyunTime(kTurf, -100, 1), 0);
}

TEST(KijyunTime, MalformedCellsAndLinesLeaveZeros)
{
    // A bad cell keeps its place, so "1111" still belongs to course 6 and gives 600 + 111 = 711. "
    // 123" and "-123" have the right length and fail because all four characters must be digits.
    const CKijyunTime table = load("TURF\r\n1200,12,12345,1a23, 123,-123,1111\r\n,,,\r\nxyz\r\n\r\n");
    for (int jyo = 1; jyo <= 5; ++jyo)
        EXPECT_EQ(table.GetKijyunTime(kTurf, 1200, jyo), 0) << jyo;
    EXPECT_EQ(table.GetKijyunTime(kTurf, 1200, 6), 711);
}

TEST(KijyunTime, BinaryGarbageNeverCrashes)
{
    // The fixed seed gives the same inputs in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(random.bounded(2000), '\0');
        for (char& b : bytes)
            b = static_cast<char>(random.bounded(256));
        // Puts the garbage under a valid label, so that it is read into the section looked up
        // below.
        if (round % 2)
            bytes.prepend("TURF\n");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CKijyunTime table;
        // Bad content is no failure: load returns true all the same.
        EXPECT_TRUE(table.load(buffer));
        for (int kyori = 1000; kyori < 3700; kyori += 100)
            EXPECT_GE(table.GetKijyunTime(kTurf, kyori, 1), 0);
    }
}

TEST(KijyunTime, AMissingFileShowsItsMessage)
{
    ui::ScopedScriptedUi ui;
    CKijyunTime table;
    EXPECT_FALSE(table.LoadKijyunTime(QStringLiteral("/nonexistent/KijyunTime.csv")));
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages().front().text, QStringLiteral("基準ﾀｲﾑﾌｧｲﾙのｵｰﾌﾟﾝに失敗しました。"));
    EXPECT_EQ(loadString(122), ui->messages().front().text);
}

}  // namespace
