/*
 * Checks how fixed-length horse records become horses with their past runs. Each test builds bytes
 * from JSON values, loads them through the file class and looks a horse up by its registration
 * number, which is the key of the store. The expected texts pin the small conversions on the way:
 * which fields keep their padding, where a leading zero turns blank or goes, and how a time
 * becomes tenths of a second. The last tests cover repeated numbers and a record that is cut
 * short.
 */
#include "app/data/HorseFile.h"

#include "support/LoadFromBytes.h"
#include "tools/datagen/HorseBuilder.h"

#include <gtest/gtest.h>

using datagen::HorseBuilder;

namespace {

// The loader goes in as a member pointer, so one shared helper can serve file classes whose load
// methods have different names.
CHorseFile load(const QByteArray& bytes)
{
    return testsupport::loadFromBytes(bytes, &CHorseFile::LoadHorses);
}

// The full-width blank takes two bytes in Shift-JIS, so a repeat count below is half the number of
// padding bytes.
const QString kBlank = QString(QChar(0x3000));

}  // namespace

// Gives nearly each field a value of its own, so that a getter reading from a wrong offset shows
// up as a wrong value.
TEST(HorseFile, ReadsTheHorseAndItsPastRuns)
{
    const CHorseFile file = load(HorseBuilder()
                                     .horse({{"ketto", "2021105678"},
                                             {"bamei", "サクラノハナ"},
                                             {"birthDate", 20211110},
                                             {"hinsyu", 1},
                                             {"seibetu", 2},
                                             {"keiro", 4},
                                             {"umaKigo", 3},
                                             {"titi", "父馬"},
                                             {"haha", "母馬"},
                                             {"hahaTiti", "母父馬"},
                                             {"hahaHaha", "母母馬"},
                                             {"sanchi", "浦河"},
                                             {"seisansya", "生産牧場"},
                                             {"banusi", "馬主"},
                                             {"trainer", "調教師"},
                                             {"syozoku", 1},
                                             {"syozokuName", "大井"},
                                             {"honsyokin", 12345},
                                             {"fukasyokin", 67},
                                             {"syutokusyokin", 8900},
                                             {"tyakukaisu", QJsonArray{3, 10, 0, 12}}})
                                     .kako({{"year", 2026},
                                            {"monthDay", 1129},
                                            {"jyoCode", 5},
                                            {"kai", 5},
                                            {"nichi", 8},
                                            {"raceNum", 11},
                                            {"hondaiShort", "ジャパ"},
                                            {"grade", "A"},
                                            {"jyoken", 999},
                                            {"kyori", 2400},
                                            {"track", 11},
                                            {"tosu", 18},
                                            {"baba", 2},
                                            {"kinryo", 560},
                                            {"jockey", "騎手"},
                                            {"ijyo", 0},
                                            {"agari", 338},
                                            {"time", 2234},
                                            {"tyakujun", 3},
                                            {"ninki", 12}})
                                     .bytes());
    // The ASSERT lines stop the test here on failure; the checks below would otherwise follow a
    // null pointer.
    ASSERT_EQ(file.getHorseCount(), 1);
    const CHorse* horse = file.FindHorse("2021105678");
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse->ketto(), "2021105678");
    // Names come back with their padding: 6 characters and 12 blanks fill 18 places, or 36 bytes.
    // A caller that wants the bare name has to trim it.
    EXPECT_EQ(horse->bamei(), "サクラノハナ" + kBlank.repeated(12));
    EXPECT_EQ(horse->birthDate(), "20211110");
    EXPECT_EQ(horse->hinsyu(), 1);
    EXPECT_EQ(horse->seibetu(), 2);
    EXPECT_EQ(horse->keiro(), 4);
    EXPECT_EQ(horse->umaKigo(), 3);
    EXPECT_EQ(horse->titi(), "父馬" + kBlank.repeated(16));
    EXPECT_EQ(horse->haha(), "母馬" + kBlank.repeated(16));
    EXPECT_EQ(horse->hahaTiti(), "母父馬" + kBlank.repeated(15));
    EXPECT_EQ(horse->hahaHaha(), "母母馬" + kBlank.repeated(15));
    EXPECT_EQ(horse->sanchi(), "浦河" + kBlank.repeated(10));
    EXPECT_EQ(horse->seisansya(), "生産牧場" + kBlank.repeated(16));
    EXPECT_EQ(horse->banusi(), "馬主" + kBlank.repeated(18));
    // The trainer's field has just 4 places, so three characters leave one blank.
    EXPECT_EQ(horse->trainer(), "調教師" + kBlank);
    EXPECT_EQ(horse->syozoku(), 1);
    EXPECT_EQ(horse->syozokuName(), "大井" + kBlank.repeated(10));
    // Prize money stays text with its leading zeros, 7 digits wide: 12345 gives "0012345".
    EXPECT_EQ(horse->honsyokin(), "0012345");
    EXPECT_EQ(horse->fukasyokin(), "0000067");
    EXPECT_EQ(horse->syutokusyokin(), "0008900");
    // Four counts joined by hyphens, each without its leading zeros; a count of 0 still shows one
    // "0".
    EXPECT_EQ(horse->tyakukaisu(), "3-10-0-12");

    // One run was given, yet the count is 5: it is the number of blocks in the record, not of runs
    // that took place. Code that walks the blocks has to tell blank ones apart by their content.
    ASSERT_EQ(horse->kakoRaceCount(), 5);
    const CKakoRace& last = horse->kakoRace(0);
    EXPECT_EQ(last.jyoCode(), 5);
    EXPECT_EQ(last.year(), "2026");
    // Meeting and day numbers keep the leading zero, unlike the finishing position below.
    EXPECT_EQ(last.kai(), "05");
    EXPECT_EQ(last.nichi(), "08");
    EXPECT_EQ(last.raceNum(), 11);
    EXPECT_EQ(last.monthDay(), "1129");
    EXPECT_EQ(last.hondaiShort(), "ジャパ");
    EXPECT_EQ(last.grade(), "A");
    EXPECT_EQ(last.jyoken(), 999);
    EXPECT_EQ(last.kyori(), 2400);
    EXPECT_EQ(last.track(), 11);
    EXPECT_EQ(last.tosu(), 18);
    EXPECT_EQ(last.baba(), 2);
    EXPECT_EQ(last.kinryo(), 560);
    EXPECT_EQ(last.jockey(), "騎手" + kBlank.repeated(2));
    EXPECT_EQ(last.ijyo(), 0);
    EXPECT_EQ(last.agari(), "338");
    EXPECT_EQ(last.time(), "1434");  // 2:23.4 is 1434 tenths
    // The leading zero turns into a blank, so the text stays two characters wide: 3 gives " 3",
    // while 12 is unchanged.
    EXPECT_EQ(last.tyakujun(), " 3");
    EXPECT_EQ(last.ninki(), "12");
    // Blocks not given are blank: their year is four blanks.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(horse->kakoRace(i).year(), "    ");
}

TEST(HorseFile, TextRules)
{
    // The inputs are JSON values, so that a row can give either a number or a raw text such as
    // eight blanks.
    struct Row {
        QJsonValue birthDate;
        QJsonArray tyakukaisu;
        QJsonValue hondaiShort;
        QString expectedBirthDate;
        QString expectedTyakukaisu;
        QString expectedHondaiShort;
    };
    // In a date the zero that leads the month and the one that leads the day turn blank: 20010305
    // gives "2001 3 5". The final 0 of 20011110 leads nothing and stays. Each win count is three
    // characters wide, which is why blank ones leave three blanks between the hyphens. A short
    // title that begins with a blank, half-width or full-width, counts as empty even if text
    // follows.
    const Row rows[] = {
        {20010101, {0, 0, 0, 0}, "有馬", "2001 1 1", "0-0-0-0", "有馬" + kBlank},
        {20010305, {3, 10, 0, 12}, "", "2001 3 5", "3-10-0-12", ""},
        {20011110, {100, 1, 1, 1}, "  AB  ", "20011110", "100-1-1-1", ""},  // blank first: empty
        {"        ", {}, "　ＡＢ", "        ", "   -   -   -   ", ""},  // blanks are no zeros
        {20010909, {1, 2, 3, 4}, "ABC DE", "2001 9 9", "1-2-3-4", "ABC DE"},  // later blanks kept
    };
    for (const Row& row : rows) {
        const CHorseFile file = load(
            HorseBuilder()
                .horse({{"ketto", "1"}, {"birthDate", row.birthDate}, {"tyakukaisu", row.tyakukaisu}})
                .kako({{"hondaiShort", row.hondaiShort}})
                .bytes());
        // The key is the whole ten-character field, so a number given as "1" is found only with
        // its nine blanks of padding.
        const CHorse* horse = file.FindHorse("1         ");
        ASSERT_NE(horse, nullptr);
        EXPECT_EQ(horse->birthDate(), row.expectedBirthDate);
        EXPECT_EQ(horse->kakoRace(0).hondaiShort(), row.expectedHondaiShort);
        EXPECT_EQ(horse->tyakukaisu(), row.expectedTyakukaisu);
    }
}

TEST(HorseFile, TimesOfPastRunsAreInTenths)
{
    struct Row {
        QJsonValue time;
        QString tenths;
    };
    // The digits are minutes, two for seconds and one for tenths: 1345 is 1:34.5, so 600 + 345 =
    // 945, and 2012 is 2:01.2, so 1200 + 12 = 1212. Below a minute nothing changes, and a blank
    // time counts as 0.
    const Row rows[] = {{1345, "945"}, {2012, "1212"}, {595, "595"}, {0, "0"}, {"    ", "0"}};
    for (const Row& row : rows) {
        const CHorseFile file = load(HorseBuilder().horse({{"ketto", "1"}}).kako({{"time", row.time}}).bytes());
        EXPECT_EQ(file.FindHorse("1         ")->kakoRace(0).time(), row.tenths);
    }
}

// Three records with two different numbers leave two horses. The other horse stands between the
// equal numbers, so the replacement can't depend on the two being neighbours.
TEST(HorseFile, ALaterRecordOfTheSameNumberReplacesTheEarlier)
{
    const CHorseFile file = load(HorseBuilder()
                                     .horse({{"ketto", "2020100001"}, {"bamei", "前"}})
                                     .horse({{"ketto", "2020100002"}, {"bamei", "別"}})
                                     .horse({{"ketto", "2020100001"}, {"bamei", "後"}})
                                     .bytes());
    EXPECT_EQ(file.getHorseCount(), 2);
    // The name carries its padding, so its start is compared rather than the whole text.
    EXPECT_TRUE(file.FindHorse("2020100001")->bamei().startsWith("後"));
    EXPECT_EQ(file.FindHorse("2020100003"), nullptr);
}

TEST(HorseFile, AShortFinalRecordIsIgnored)
{
    QByteArray bytes = HorseBuilder().horse({{"ketto", "A"}}).horse({{"ketto", "B"}}).bytes();
    // Takes all but 100 bytes off the second record, which leaves the first whole and a tail that
    // must not become a horse.
    bytes.chop(CHorse::kRecordLength - 100);
    const CHorseFile file = load(bytes);
    EXPECT_EQ(file.getHorseCount(), 1);
    // The complete record before the cut is still stored, so a short tail doesn't spoil the load.
    EXPECT_NE(file.FindHorse("A         "), nullptr);
}
