/*
 * Checks how race card records are grouped into meeting days, races and runners. The builder lays
 * out the bytes, the loader reads them, and the tests then walk down from the file to a day, a
 * race and an entry. Much of it is about grouping: a change of course code opens a day, while a
 * race is filed under the first day with its course. Other tests pin the text rules of single
 * fields, the limits on the runner count, the lookup by race number, and what happens on a short
 * tail or a second load.
 */
#include "app/data/RaceCardFile.h"

#include "support/LoadFromBytes.h"
#include "tools/datagen/RaceCardBuilder.h"

#include <QBuffer>

#include <gtest/gtest.h>

using datagen::RaceCardBuilder;

namespace {

CRaceCardFile load(const QByteArray& bytes)
{
    return testsupport::loadFromBytes(bytes, &CRaceCardFile::LoadRaceCard);
}

// Only the course code varies; the shared date and meeting numbers make the course the one thing
// that can separate two days.
QJsonObject kaisai(int jyoCode)
{
    return {{"year", 2026}, {"monthDay", 1220}, {"jyoCode", jyoCode}, {"kai", 5}, {"nichi", 7}, {"youbi", 1}};
}

}  // namespace

// Follows one race from its record to the day, the race and the runners. The values of the day are
// given once, in the kaisai call, and are read back from the race as well.
TEST(RaceCardFile, ReadsEveryFieldOfARaceAndItsRunners)
{
    const CRaceCardFile file = load(
        RaceCardBuilder()
            .kaisai(kaisai(6))
            .race({{"raceNum", 11},
                   {"hondai", "有馬記念"},
                   {"kaiji", 71},
                   {"grade", "A"},
                   {"syubetu", 13},
                   {"kigo", "020"},
                   {"jyuryo", 4},
                   {"jyoken", QJsonArray{0, 999, 998, 0, 5}},
                   {"kyori", 2500},
                   {"track", 17},
                   {"startTime", 1525}})
            .entry({{"umaban", 10}, {"waku", 7}, {"ketto", "2022105001"}, {"kinryo", 580}, {"jockey", "竹光"}})
            .entry({{"umaban", 7}, {"waku", 5}, {"ketto", "2021104002"}, {"kinryo", 550}})
            .bytes());
    ASSERT_EQ(file.getKaisaiCount(), 1);
    const CKaisai& day = file.getKaisai(0);
    EXPECT_EQ(day.jyoCode(), 6);
    // The day keeps the year as text, while the race below returns it as a number.
    EXPECT_EQ(day.year(), "2026");
    EXPECT_EQ(day.kai(), "05");
    EXPECT_EQ(day.nichi(), "07");
    EXPECT_EQ(day.monthDay(), "1220");
    EXPECT_EQ(day.youbi(), 1);
    EXPECT_EQ(file.getYear(0), "2026");
    // Month and day are the two halves of "1220".
    EXPECT_EQ(file.getMonth(0), "12");
    EXPECT_EQ(file.getDay(0), "20");
    // These getters take the index of the day, not the course code; the code 6 stored there is
    // what gives the name.
    EXPECT_EQ(file.GetJyoName(0), "中山");
    EXPECT_EQ(file.GetYoubiName(0), "土");

    ASSERT_EQ(day.getRaceCount(), 1);
    const CRace& race = day.getRace(0);
    EXPECT_EQ(race.jyoCode(), 6);
    EXPECT_EQ(race.year(), 2026);
    EXPECT_EQ(race.raceNum(), 11);
    EXPECT_EQ(race.monthDay(), "1220");
    EXPECT_EQ(race.startTime(), "1525");
    // The name keeps its full-width padding to 40 bytes.
    EXPECT_EQ(race.hondai(), "有馬記念" + QString(16, QChar(0x3000)));
    // The field is three digits wide, and its leading zero is dropped.
    EXPECT_EQ(race.kaiji(), "71");
    EXPECT_EQ(race.grade(), "A");
    EXPECT_EQ(race.syubetu(), 13);
    EXPECT_EQ(race.kigo(), "020");
    EXPECT_EQ(race.jyuryo(), 4);
    EXPECT_EQ(race.jyoken(), (std::array<int, 5>{0, 999, 998, 0, 5}));
    EXPECT_EQ(race.kyori(), 2500);
    EXPECT_EQ(race.track(), 17);
    // No runner count was given to the race, so the 2 comes from the two entry calls.
    EXPECT_EQ(race.tosu(), 2);
    // Without a result there is no time at all, which differs from a time of 0.
    EXPECT_FALSE(race.Top3Time().has_value());
    EXPECT_EQ(race.getResultCount(), 0);

    ASSERT_EQ(race.getEntryCount(), 2);
    // Runners stay in the order of their blocks and are not sorted by number: 10 comes before 7.
    EXPECT_EQ(race.getEntry(0).umaban(), "10");
    EXPECT_EQ(race.getEntry(0).waku(), "7");
    EXPECT_EQ(race.getEntry(0).ketto(), "2022105001");
    EXPECT_EQ(race.getEntry(0).kinryo(), 580);
    EXPECT_EQ(race.getEntry(0).jockey(), "竹光" + QString(2, QChar(0x3000)));
    EXPECT_EQ(race.getEntry(1).umaban(), " 7");
    EXPECT_EQ(race.getEntry(1).kinryo(), 550);
}

TEST(RaceCardFile, MeetingDaysFollowTheChangesOfCourse)
{
    // Courses 5, 9, 5: three meeting days, every race of course 5 on the first.
    const CRaceCardFile file = load(RaceCardBuilder()
                                        .kaisai(kaisai(5))
                                        .race({{"raceNum", 1}})
                                        .race({{"raceNum", 2}})
                                        .kaisai(kaisai(9))
                                        .race({{"raceNum", 1}})
                                        .kaisai(kaisai(5))
                                        .race({{"raceNum", 3}})
                                        .bytes());
    // The return to course 5 opens a third day, although that course already has one.
    ASSERT_EQ(file.getKaisaiCount(), 3);
    EXPECT_EQ(file.getKaisai(0).jyoCode(), 5);
    EXPECT_EQ(file.getKaisai(1).jyoCode(), 9);
    EXPECT_EQ(file.getKaisai(2).jyoCode(), 5);
    // Race 3 was written after course 9 but is added to the first day of its course, behind races
    // 1 and 2. The third day therefore stays empty, and code that shows days has to cope with one
    // that has no races.
    ASSERT_EQ(file.getKaisai(0).getRaceCount(), 3);
    EXPECT_EQ(file.getKaisai(0).getRace(2).raceNum(), 3);
    EXPECT_EQ(file.getKaisai(1).getRaceCount(), 1);
    EXPECT_EQ(file.getKaisai(2).getRaceCount(), 0);
    // Comparing addresses proves which day is returned: days 0 and 2 both have code 5, and the
    // search gives the first. A code that isn't there gives null.
    EXPECT_EQ(file.FindKaisai(5), &file.getKaisai(0));
    EXPECT_EQ(file.FindKaisai(9), &file.getKaisai(1));
    EXPECT_EQ(file.FindKaisai(1), nullptr);
}

TEST(RaceCardFile, ACourseCodeOfMinusOneStillOpensAMeetingDay)
{
    // Found by the fuzz target: -1 once stood for "no course before" and left the race homeless.
    const CRaceCardFile file = load(RaceCardBuilder()
                                        .kaisai({{"year", 2026}, {"jyoCode", "-1"}})
                                        .race({{"raceNum", 1}})
                                        .race({{"raceNum", 2}})
                                        .kaisai(kaisai(5))
                                        .race({{"raceNum", 1}})
                                        .bytes());
    ASSERT_EQ(file.getKaisaiCount(), 2);
    // The text "-1" fills the two-character field and is read as a number like other codes. The
    // first record has to open a day whatever its code, and the second, with the same code, has to
    // join it.
    EXPECT_EQ(file.getKaisai(0).jyoCode(), -1);
    EXPECT_EQ(file.getKaisai(0).getRaceCount(), 2);
    EXPECT_EQ(file.getKaisai(1).getRaceCount(), 1);
}

TEST(RaceCardFile, FieldRules)
{
    // JSON values let a row hold a number, which the builder writes as digits, or a text such as
    // "A1" that goes in as it is.
    struct Row {
        QJsonValue kaiji;
        QJsonValue umaban;
        QString expectedKaiji;
        QString expectedUmaban;
    };
    const Row rows[] = {
        {0, 10, "", "10"},  // 000 is empty; 10 stays
        {12, 7, "12", " 7"},  // 012 gives 12; 07 gives a blank and 7
        {5, 0, "5", " 0"},  // only the first zero turns blank
        {"1 2", "A1", "1 2", "A1"},  // texts are kept as they are
    };
    for (const Row& row : rows) {
        const CRaceCardFile file = load(RaceCardBuilder()
                                            .kaisai(kaisai(5))
                                            .race({{"raceNum", 1}, {"kaiji", row.kaiji}})
                                            .entry({{"umaban", row.umaban}})
                                            .bytes());
        const CRace& race = file.getKaisai(0).getRace(0);
        // The expected text is added to the message, because a failure in the loop wouldn't
        // otherwise say which row it came from.
        EXPECT_EQ(race.kaiji(), row.expectedKaiji) << row.expectedKaiji.toStdString();
        EXPECT_EQ(race.getEntry(0).umaban(), row.expectedUmaban) << row.expectedUmaban.toStdString();
    }
}

// The count in the record is outside data, so it must not lead the reader past the runner blocks.
TEST(RaceCardFile, RunnerCountBoundsTheRunnerBlocks)
{
    RaceCardBuilder builder;
    // A count that is given outright wins over the number of entry calls: one runner is written,
    // but the count says 0 and none is read.
    builder.kaisai(kaisai(5)).race({{"raceNum", 1}, {"tosu", 0}}).entry({{"umaban", 1}});
    builder.race({{"raceNum", 2}, {"tosu", 99}});
    builder.race({{"raceNum", 3}, {"tosu", -5}});
    const CRaceCardFile file = load(builder.bytes());
    const CKaisai& day = file.getKaisai(0);
    EXPECT_EQ(day.getRace(0).getEntryCount(), 0);
    // The record has room for 18 blocks; a larger count reads no further.
    EXPECT_EQ(day.getRace(1).tosu(), 99);
    // The stored count stays 99 while 18 entries are made, so loops over runners have to use
    // getEntryCount. No entry was written for this race, so blank blocks count as entries too.
    EXPECT_EQ(day.getRace(1).getEntryCount(), 18);
    // A negative count reads no blocks, just as 0 does.
    EXPECT_EQ(day.getRace(2).getEntryCount(), 0);
}

TEST(RaceCardFile, RaceByNumberFallsBackToTheIndex)
{
    const CRaceCardFile file = load(RaceCardBuilder()
                                        .kaisai(kaisai(5))
                                        .race({{"raceNum", 2}})
                                        .race({{"raceNum", 1}})
                                        .race({{"raceNum", 7}})
                                        .bytes());
    const CKaisai& day = file.getKaisai(0);
    // The argument counts from 0, so 0 asks for race 1, which here stands at index 1. The number
    // is tried before the position.
    EXPECT_EQ(day.GetRaceByNumber(0).raceNum(), 1);
    EXPECT_EQ(day.GetRaceByNumber(1).raceNum(), 2);
    EXPECT_EQ(day.GetRaceByNumber(2).raceNum(), 7);  // no race 3: the one at index 2
}

TEST(RaceCardFile, AShortFinalRecordIsIgnored)
{
    QByteArray bytes = RaceCardBuilder()
                           .kaisai(kaisai(5))
                           .race({{"raceNum", 1}})
                           .race({{"raceNum", 2}})
                           .race({{"raceNum", 3}})
                           .bytes();
    // One missing byte is enough to lose the third race; the two before it stay.
    bytes.chop(1);
    const CRaceCardFile file = load(bytes);
    ASSERT_EQ(file.getKaisaiCount(), 1);
    EXPECT_EQ(file.getKaisai(0).getRaceCount(), 2);
}

TEST(RaceCardFile, LoadingAddsToWhatTheStoreHoldsUntilCleared)
{
    const QByteArray bytes = RaceCardBuilder().kaisai(kaisai(5)).race({{"raceNum", 1}}).bytes();
    QBuffer buffer;
    // The data has to be set before the buffer is opened, since QBuffer ignores setData while
    // open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // One object has to be loaded twice here, so the test calls the loader directly instead of
    // using the helper.
    CRaceCardFile file;
    ASSERT_TRUE(file.LoadRaceCard(buffer));
    file.clear();
    EXPECT_EQ(file.getKaisaiCount(), 0);
    // The first load has read to the end of the buffer; without going back, the second would find
    // no records.
    buffer.seek(0);
    ASSERT_TRUE(file.LoadRaceCard(buffer));
    // The cleared store takes the same bytes again and opens the day anew, so nothing of the
    // earlier grouping is left to stop it.
    EXPECT_EQ(file.getKaisaiCount(), 1);
}
