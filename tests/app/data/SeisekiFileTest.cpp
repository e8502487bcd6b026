/*
 * Builds results files in memory and checks what CSeisekiFile reads from them: race data, payout
 * texts, runner slots, the mean time of the first three places and the split by racecourse. A test
 * chains kaisai, race and result calls on a SeisekiBuilder, then hands its bytes to a loader.
 * Tests that go through kLoaders repeat the same expectations for both ways of reading, so the two
 * have to agree. The remaining tests read from a device only.
 */
#include "app/data/SeisekiFile.h"

#include "support/LoadFromBytes.h"
#include "tools/datagen/SeisekiBuilder.h"

#include <gtest/gtest.h>

using datagen::SeisekiBuilder;

namespace {

CSeisekiFile load(const QByteArray& bytes)
{
    return testsupport::loadFromBytes(bytes, &CSeisekiFile::LoadSeiseki);
}

CSeisekiFile loadShared(const QByteArray& bytes)
{
    CSeisekiFile file;
    // In some tests the argument is a temporary that is gone before the first expectation, so the
    // file must keep the bytes alive itself for the races that share them.
    file.LoadSeiseki(bytes);
    return file;
}

// The two ways the results are read: from a device, record by record, and from a file's bytes,
// which the races share.
const std::pair<const char*, CSeisekiFile (*)(const QByteArray&)> kLoaders[] = {{"device", &load},
                                                                                {"bytes", &loadShared}};

const QJsonObject kKaisai{{"year", 2026}, {"monthDay", 1220}, {"jyoCode", 9}, {"kai", 6}, {"nichi", 5}, {"youbi", 1}};

// The time is written as minutes, seconds and tenths in one number: 1339 is 1:33.9, or 939 tenths.
QJsonObject finisher(int umaban, int tyakujun, int time)
{
    return {{"umaban", umaban}, {"tyakujun", tyakujun}, {"time", time}};
}

}  // namespace

TEST(SeisekiFile, ReadsTheRaceItsPayoutsAndItsResults)
{
    SeisekiBuilder builder;
    builder.kaisai(kKaisai)
        .race({{"raceNum", 11},
               {"hondai", "朝日杯フューチュリティステークス"},
               {"kyori", 1600},
               {"track", 17},
               {"tosu", 12},
               {"baba", 2},
               {"tenko", 3},
               {"tansyo", datagen::payoutEntries({{3, 230, 1}, {7, 1560, 6}})},  // a dead heat
               {"fukusyo", datagen::payoutEntries({{3, 120, 1}, {7, 400, 6}, {1, 210, 3}})},
               {"wakuren", datagen::payoutEntries({{2, 5, 1230, 4}})},
               {"umaren", datagen::payoutEntries({{3, 7, 4560, 15}})},
               {"wide", datagen::payoutEntries({{3, 7, 1200, 14}, {1, 3, 380, 2}})}})
        .result({{"umaban", 3},
                 {"waku", 2},
                 {"bamei", "ハヤテ"},
                 {"ijyo", 0},
                 {"agari", QJsonArray{355, 341}},
                 {"time", 1339},
                 {"tyakusa", "H  "},
                 {"tyakujun", 1},
                 {"ninki", 1}});
    // Horses 4 to 14 take places 2 to 12, which makes 12 runners with the winner. They share one
    // time, so the mean below needs only two different values.
    for (int k = 1; k < 12; ++k)
        builder.result({{"umaban", k + 3}, {"tyakujun", k + 1}, {"time", 1345}});
    for (const auto& [how, loader] : kLoaders) {
        SCOPED_TRACE(how);
        const CSeisekiFile file = loader(builder.bytes());

        ASSERT_EQ(file.getKaisaiCount(), 1);
        EXPECT_EQ(file.GetJyoName(0), "阪神");
        const CRace& race = file.getKaisai(0).getRace(0);
        EXPECT_EQ(race.raceNum(), 11);
        // The results file gives the name 60 bytes.
        EXPECT_EQ(race.hondai(), "朝日杯フューチュリティステークス" + QString(14, QChar(0x3000)));
        EXPECT_EQ(race.kyori(), 1600);
        EXPECT_EQ(race.tosu(), 12);
        EXPECT_EQ(race.baba(), 2);
        EXPECT_EQ(race.tenko(), 3);
        EXPECT_EQ(race.getEntryCount(), 0);

        // A payout text is the horse number in two digits, the amount in seven and the last number
        // in two: 3, 230, 1 becomes 03 0000230 01.
        EXPECT_EQ(race.tansyo(), (QStringList{"03000023001", "07000156006"}));
        EXPECT_EQ(race.GetTansyo(2), "");  // the zero slot is no entry
        EXPECT_EQ(race.fukusyo().size(), 3);
        EXPECT_EQ(race.GetFukusyo(2), "01000021003");
        // Bracket numbers take one digit each, so 2 and 5 give "25" before the seven-digit amount.
        EXPECT_EQ(race.GetWakuren(0), "25000123004");
        // Pairs of horses use wider fields: 03 07, then 00004560 in eight digits and 015 in three.
        EXPECT_EQ(race.GetUmaren(0), "030700004560015");
        EXPECT_EQ(race.GetWide(1), "010300000380002");
        // Index 7 lies past both entries and -1 before the first; either gives an empty text.
        EXPECT_EQ(race.GetWide(7), "");
        EXPECT_EQ(race.GetWide(-1), "");

        // 12 runners, still 18 slots; the unused ones show no position.
        ASSERT_EQ(race.getResultCount(), 18);
        const CSeisekiEntry winner = race.getResult(0);
        EXPECT_EQ(winner.umaban(), "03");
        EXPECT_EQ(winner.waku(), "2");
        // Padding is kept, not trimmed: three characters and six full-width blanks fill 18 bytes
        // at two bytes each. The race name above follows the same rule, with 16 characters and 14
        // blanks in 60 bytes.
        EXPECT_EQ(winner.bamei(), "ハヤテ" + QString(6, QChar(0x3000)));
        EXPECT_EQ(winner.ijyo(), 0);
        // The two numbers are joined without a separator.
        EXPECT_EQ(winner.agari(), "355341");
        EXPECT_EQ(winner.time(), "1339");
        EXPECT_EQ(winner.tyakusa(), "H  ");
        EXPECT_EQ(winner.tyakujun(), "01");
        EXPECT_EQ(winner.ninki(), "01");
        for (int k = 12; k < 18; ++k)
            EXPECT_EQ(race.getResult(k).tyakujun(), "  ");
        // 1:33.9, 1:34.5 twice: (939 + 945 + 945) / 3
        EXPECT_EQ(race.Top3Time(), 943);
    }
}

TEST(SeisekiFile, TopThreeTime)
{
    struct Row {
        const char* what;
        std::vector<QJsonObject> results;
        std::optional<int> top3Time;
    };
    // Times are turned into tenths before the mean is taken. In the truncation row 600 + 600 + 601
    // is 1801, and a third of that is cut to 600. The divisor is the number of runners placed 1 to
    // 3, which a dead heat raises to four.
    const Row rows[] = {
        {"dead heat for second: the mean of four",
         {finisher(1, 1, 1339), finisher(2, 2, 1340), finisher(3, 2, 1340), finisher(4, 3, 1342)},
         (939 + 940 + 940 + 942) / 4},
        {"truncated toward zero", {finisher(1, 1, 1000), finisher(2, 2, 1000), finisher(3, 3, 1001)}, 600},
        {"places outside 1 to 3 do not count", {finisher(1, 0, 1330), finisher(2, 4, 1331), finisher(3, 1, 1339)}, 939},
        {"a race nobody finished has none", {finisher(1, 0, 0), finisher(2, 0, 0)}, std::nullopt},
        {"no results at all", {}, std::nullopt},
    };
    for (const Row& row : rows) {
        SeisekiBuilder builder;
        builder.kaisai(kKaisai).race({{"raceNum", 1}});
        for (const QJsonObject& result : row.results)
            builder.result(result);
        EXPECT_EQ(load(builder.bytes()).getKaisai(0).getRace(0).Top3Time(), row.top3Time) << row.what;
    }
}

TEST(SeisekiFile, ThePlaceAtNinetyOneDecidesNotTheShownOne)
{
    SeisekiBuilder builder;
    builder.kaisai(kKaisai).race({{"raceNum", 1}});
    builder.result({{"time", 1200}, {"kakuteiJyuni", 1}, {"tyakujun", 5}});
    builder.result({{"time", 1300}, {"kakuteiJyuni", 7}, {"tyakujun", 1}});
    // The race is copied out, because the loaded file is a temporary that ends with this
    // statement.
    const CRace race = load(builder.bytes()).getKaisai(0).getRace(0);
    // Only the first runner has a kakuteiJyuni within 1 to 3. Had tyakujun decided, the second
    // runner's 1300 would have given 900.
    EXPECT_EQ(race.Top3Time(), 800);  // 1:20.0
    EXPECT_EQ(race.getResult(0).tyakujun(), "05");
}

TEST(SeisekiFile, MeetingDaysAndAShortFinalRecord)
{
    QByteArray bytes = SeisekiBuilder()
                           .kaisai(kKaisai)
                           .race({{"raceNum", 1}})
                           .kaisai({{"year", 2026}, {"monthDay", 1220}, {"jyoCode", 6}, {"youbi", 1}})
                           .race({{"raceNum", 1}})
                           .race({{"raceNum", 2}})
                           .bytes();
    // Cuts the last record in half, so race 2 at course 6 is incomplete and must not be counted.
    bytes.chop(CSeisekiFile::kRecordLength / 2);
    // A record whose course code is -1 still gets a day of its own, and FindKaisai finds it by
    // that code.
    bytes.prepend(SeisekiBuilder().race({{"jyoCode", "-1"}}).bytes());
    for (const auto& [how, loader] : kLoaders) {
        SCOPED_TRACE(how);
        const CSeisekiFile file = loader(bytes);
        ASSERT_EQ(file.getKaisaiCount(), 3);
        EXPECT_EQ(file.FindKaisai(-1)->getRaceCount(), 1);
        EXPECT_EQ(file.FindKaisai(6)->getRaceCount(), 1);
        EXPECT_EQ(file.FindKaisai(9)->getRaceCount(), 1);
    }
}
