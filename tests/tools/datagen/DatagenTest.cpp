/*
 * Builds records from short descriptions and compares the resulting bytes with literal offsets and
 * sizes. The first two tests use the builders in memory, one for text, number and runner fields,
 * the other for payout slots. The last one sends a whole day through writeDay() and checks the
 * files in a temporary folder by size, plus one payout taken over from the results.
 */
#include "tools/datagen/DayWriter.h"
#include "tools/datagen/HaraiBuilder.h"
#include "tools/datagen/RaceCardBuilder.h"
#include "tools/datagen/SeisekiBuilder.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Byte positions are checked against the record layouts directly, not through the readers,
// so that a reader and the generator cannot share a wrong offset unseen.
TEST(Datagen, RaceCardBytesSitAtTheirOffsets)
{
    const QByteArray bytes
        = datagen::RaceCardBuilder()
              .kaisai({{"year", 2026}, {"monthDay", 305}, {"jyoCode", 6}, {"kai", 2}, {"nichi", 4}})
              .race({{"raceNum", 9}, {"hondai", "弥生賞"}, {"kaiji", 12}, {"kyori", 2000}, {"startTime", 950}})
              .entry({{"umaban", 1}})
              .entry({{"umaban", 7}, {"waku", 4}, {"ketto", "2023104321"}, {"kinryo", 570}, {"jockey", "騎手"}})
              .bytes();
    ASSERT_EQ(bytes.size(), 1463);
    // monthDay 305 is padded to 0305, so the key reads 2026 0305 06 02 04 09.
    EXPECT_EQ(bytes.first(16), "2026030506020409");
    EXPECT_EQ(bytes.mid(17, 8), QByteArray("\x96\xed\x90\xb6\x8f\xdc\x81\x40"));  // 弥生賞 and a full-width blank
    // The name field runs from 17 for 40 bytes, so 55 is its last full-width blank.
    EXPECT_EQ(bytes.mid(55, 2), QByteArray("\x81\x40"));
    EXPECT_EQ(bytes.mid(83, 3), "012");
    EXPECT_EQ(bytes.mid(132, 4), "2000");
    EXPECT_EQ(bytes.mid(319, 4), "0950");
    // tosu was not given, so it is the number of entries, two.
    EXPECT_EQ(bytes.mid(324, 2), "02");
    // Start of the second runner: blocks begin at 327 and are 63 bytes each.
    const qsizetype block = 327 + 63;
    EXPECT_EQ(bytes.mid(block, 13),
              "074"
              "2023104321");
    EXPECT_EQ(bytes.mid(block + 32, 3), "570");
    EXPECT_EQ(bytes.mid(block + 41, 8), QByteArray("\x8b\x52\x8e\xe8\x81\x40\x81\x40"));
    // The third runner was not given and stays blank over its whole block.
    EXPECT_EQ(bytes.mid(327 + 63 * 2, 63), QByteArray(63, ' '));
    EXPECT_EQ(bytes.right(2), "\r\n");
}

TEST(Datagen, PayoutSlotsNotGivenAreZeros)
{
    const QByteArray seiseki
        = datagen::SeisekiBuilder().race({{"raceNum", 1}, {"tansyo", datagen::payoutEntries({{5, 340, 2}})}}).bytes();
    ASSERT_EQ(seiseki.size(), 3048);
    // Three slots of 11 bytes: 05, 0000340 and 02 fill the first, the other two are zeros.
    EXPECT_EQ(seiseki.mid(333, 33), "05000034002" + QByteArray(22, '0'));
    EXPECT_EQ(seiseki.mid(499, 105), QByteArray(105, '0'));
    // tyakujun of the first runner: unlike payout slots, a number in a block not given stays
    // blank.
    EXPECT_EQ(seiseki.mid(724 + 93, 2), "  ");

    const QByteArray harai
        = datagen::HaraiBuilder().record({{"sanrenpuku", datagen::payoutEntries({{1, 2, 3, 4560, 9}})}}).bytes();
    ASSERT_EQ(harai.size(), 159);
    EXPECT_EQ(harai.mid(16, 90), QByteArray(90, '0'));
    EXPECT_EQ(harai.mid(106, 17), "01020300004560009");
}

TEST(Datagen, ADayDescriptionWritesItsFiles)
{
    // umatan is no field of the race card or the results layout, so it shows up in the payout file
    // alone.
    const QJsonObject race{{"raceNum", 1}, {"umatan", datagen::payoutEntries({{1, 2, 1000, 1}})}};
    const QJsonObject kaisai{{"year", 2026}, {"jyoCode", 5}, {"races", QJsonArray{race, race}}};
    const QJsonObject day{{"raceCard", QJsonArray{kaisai}},
                          {"horses", QJsonArray{QJsonObject{{"ketto", "1"}}}},
                          {"results", QJsonArray{kaisai}}};
    QTemporaryDir dir;
    ASSERT_EQ(datagen::writeDay(day, dir.path()), "");
    const QDir out(dir.path());
    EXPECT_EQ(testsupport::readFile(out.filePath("JRACDEN1.DAT")).size(), 2 * 1463);
    EXPECT_EQ(testsupport::readFile(out.filePath("JRACUMAJ.DAT")).size(), 2881);
    EXPECT_EQ(testsupport::readFile(out.filePath("JRACSEI1.DAT")).size(), 2 * 3048);
    // The payouts come from the results' races when the description has no payout section.
    const QByteArray harai = testsupport::readFile(out.filePath("JRACSEIH.DAT"));
    ASSERT_EQ(harai.size(), 2 * 159);
    // Entry 1, 2, 1000, 1 in widths 2, 2, 8 and 3.
    EXPECT_EQ(harai.mid(16, 15), "010200001000001");

    EXPECT_NE(datagen::writeDay(day, dir.filePath("missing")), "");
}
