#include "app/review/SeasonReader.h"
#include "app/review/SeasonReport.h"

#include "app/data/Kaisai.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceEvaluation.h"
#include "app/figures/SirusiTable.h"
#include "support/LhaArchives.h"
#include "support/TestFiles.h"
#include "tools/datagen/DayWriter.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// 中山 turf 1600 m in 1:34.0: a past run in 1340 - d tenths at 55.0 kg is a figure of 80 + d.
CKijyunTime kijyunTime()
{
    QByteArray text = "TURF\r\n1600,*,*,*,*,*,1340\r\nDART\r\nEND\r\n";
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    CKijyunTime table;
    table.load(buffer);
    return table;
}

QString ketto(int day, int umaban)
{
    return QStringLiteral("20231%1%2").arg(day, 3, 10, QLatin1Char('0')).arg(umaban, 2, 10, QLatin1Char('0'));
}

struct Finish {
    int umaban;
    int tyakujun;  // 0: scratched, unless ijyo says otherwise
    int ninki;
    int ijyo = -1;  // -1: 1 (取消) without a position, else 0
};

// One race of 中山 on a December day (nichi numbers the days): runner k's past run was
// times[k - 1] (0: no past run), so the fastest is graded Ａ.
struct SeasonRace {
    int monthDay;
    int nichi;
    QList<int> times;
    QList<Finish> finishes;
    QJsonObject payouts;
};

QJsonArray payout(std::initializer_list<QList<int>> entries)
{
    QJsonArray array;
    for (const QList<int>& entry : entries) {
        QJsonArray fields;
        for (int v : entry)
            fields.append(v);
        array.append(fields);
    }
    return array;
}

QJsonObject raceCard(const SeasonRace& r)
{
    QJsonArray entries;
    QJsonArray horses;
    for (int k = 1; k <= int(r.times.size()); ++k) {
        entries.append(
            QJsonObject{{"umaban", k}, {"waku", k}, {"ketto", ketto(r.nichi, k)}, {"kinryo", 550}, {"jockey", "騎手"}});
        QJsonArray kako;
        if (r.times[k - 1] > 0)
            kako.append(QJsonObject{{"year", 2026},
                                    {"monthDay", 1121},
                                    {"jyoCode", 6},
                                    {"kyori", 1600},
                                    {"track", 17},
                                    {"time", r.times[k - 1]},
                                    {"kinryo", 550},
                                    {"kai", 5},
                                    {"nichi", 1}});
        horses.append(QJsonObject{{"ketto", ketto(r.nichi, k)}, {"bamei", "ウマ"}, {"kakoRaces", kako}});
    }
    const QJsonObject race{{"raceNum", 1},  {"syubetu", 13}, {"jyoken", QJsonArray{0, 10, 0, 0, 0}},
                           {"kyori", 1600}, {"track", 17},   {"entries", entries}};
    const QJsonObject kaisai{{"year", 2026}, {"monthDay", r.monthDay},   {"jyoCode", 6}, {"kai", 5}, {"nichi", r.nichi},
                             {"youbi", 1},   {"races", QJsonArray{race}}};
    return {{"raceCard", QJsonArray{kaisai}}, {"horses", horses}};
}

QJsonObject results(const SeasonRace& r)
{
    QJsonArray blocks;
    for (const Finish& f : r.finishes)
        blocks.append(QJsonObject{{"umaban", f.umaban},
                                  {"tyakujun", f.tyakujun},
                                  {"ninki", f.ninki},
                                  {"ijyo",
                                   f.ijyo >= 0           ? f.ijyo
                                       : f.tyakujun == 0 ? 1
                                                         : 0},
                                  {"time", f.tyakujun == 0 ? 0 : 1340 + f.tyakujun}});
    QJsonObject race{{"raceNum", 1},  {"syubetu", 13},    {"jyoken", QJsonArray{0, 10, 0, 0, 0}},
                     {"kyori", 1600}, {"track", 17},      {"baba", 1},
                     {"tenko", 1},    {"results", blocks}};
    for (auto it = r.payouts.begin(); it != r.payouts.end(); ++it)
        race.insert(it.key(), it.value());
    const QJsonObject kaisai{{"year", 2026}, {"monthDay", r.monthDay}, {"jyoCode", 6},
                             {"kai", 5},     {"nichi", r.nichi},       {"races", QJsonArray{race}}};
    return {{"results", QJsonArray{kaisai}}};
}

class SeasonReviewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Race")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Seiseki")));
    }

    QString archive(const QString& folder, const QString& name, const QJsonObject& day)
    {
        const QString files = dir.filePath(name + QStringLiteral(".files"));
        EXPECT_TRUE(QDir().mkpath(files));
        EXPECT_EQ(datagen::writeDay(day, files), QString());
        const QString path = dir.filePath(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(testsupport::makeLhaArchive(path, files, QDir(files).entryList(QDir::Files)));
        return path;
    }

    void addDay(const SeasonRace& race, bool withResults = true)
    {
        const QString date = QStringLiteral("2026%1").arg(race.monthDay, 4, 10, QLatin1Char('0'));
        archive(QStringLiteral("Race"), QStringLiteral("DEN%1.lzh").arg(date), raceCard(race));
        if (withResults)
            archive(QStringLiteral("Seiseki"), QStringLiteral("SEI%1.lzh").arg(date), results(race));
    }

    SeasonReading read()
    {
        const SeasonDays days = findSeasonDays(dir.filePath(QStringLiteral("Race")),
                                               dir.filePath(QStringLiteral("Seiseki")), QString(), QString());
        return readSeason(days.days, tables, sirusi);
    }

    QByteArray markKey(int monthDay, int nichi, int umaban)
    {
        const QString record = QStringLiteral("2026%1").arg(monthDay)
            + QStringLiteral("0605%1011").arg(nichi, 2, 10, QLatin1Char('0'));
        const CKaisai kaisai = CKaisai::fromRecord(record.toLatin1());
        return SirusiTable::key(kaisai, 1, QString::number(umaban), ketto(nichi, umaban));
    }

    QTemporaryDir dir;
    CKijyunTime kijyun = kijyunTime();
    CBabaSisu baba;
    FigureTables tables{kijyun, baba};
    SirusiTable sirusi;
};

// Three race days of one race each, hand-counted; a day without results and a damaged archive.
//   day 1: figures 90 85 80 75 70 and one runner without: Ａ 1, Ｂ 2, Ｃ 3, Ｄ 4, ？ 6; picks
//          1-2 1-3 1-4 2-3 2-4 3-4. Finish 1 3 2 4 5 6; horse 1 is the favourite.
//   day 2: the same grades; horses 2 and 4 dead-heat for the win (two 単勝 entries), horse 6 is
//          scratched, 馬連 was not sold. Marks ◎ on 4 and × on the scratched 6.
//   day 3: five runners tied at the top: all Ａ and all top, a pass. Finish 3 5 1 2 4.
TEST_F(SeasonReviewTest, ASmallSeasonCountedByHand)
{
    addDay({1205,
            1,
            {1330, 1335, 1340, 1345, 1350, 0},
            {{1, 1, 1}, {2, 3, 2}, {3, 2, 3}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6}},
            {{"tansyo", payout({{1, 250, 1}})},
             {"fukusyo", payout({{1, 120, 1}, {3, 200, 3}, {2, 150, 2}})},
             {"umaren", payout({{1, 3, 800, 3}})},
             {"wide", payout({{1, 3, 300, 2}, {1, 2, 180, 1}, {2, 3, 400, 4}})}}});
    addDay({1206,
            2,
            {1330, 1335, 1340, 1345, 1350, 1355},
            {{1, 3, 1}, {2, 1, 2}, {3, 4, 3}, {4, 1, 5}, {5, 5, 4}, {6, 0, 0}},
            {{"tansyo", payout({{2, 300, 2}, {4, 900, 5}})},
             {"fukusyo", payout({{2, 130, 2}, {4, 260, 5}, {1, 110, 1}})},
             {"wide", payout({{2, 4, 700, 8}, {1, 2, 200, 1}, {1, 4, 350, 3}})}}});
    addDay({1212,
            3,
            {1340, 1340, 1340, 1340, 1340},
            {{1, 3, 1}, {2, 4, 2}, {3, 1, 6}, {4, 5, 3}, {5, 2, 4}},
            {{"tansyo", payout({{3, 1200, 6}})},
             {"fukusyo", payout({{3, 400, 6}, {5, 300, 4}, {1, 110, 1}})},
             {"umaren", payout({{3, 5, 5000, 15}})},
             {"wide", payout({{3, 5, 1500, 14}, {1, 3, 600, 8}, {1, 5, 500, 7}})}}});
    addDay({1213, 4, {1330, 1335}, {}, {}}, false);
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("Race/DEN20261219.lzh")), "no archive at all"));
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("Seiseki/SEI20261219.lzh")), "nor this"));
    sirusi.set(markKey(1206, 2, 4), Sirusi::Honmei);
    sirusi.set(markKey(1206, 2, 6), Sirusi::Kesi);
    sirusi.set(markKey(1205, 1, 2), Sirusi::Taiko);

    const SeasonReading reading = read();
    EXPECT_EQ(reading.counted, (QList<QString>{"20261205", "20261206", "20261212"}));
    ASSERT_EQ(reading.skipped.size(), 2);
    EXPECT_EQ(reading.skipped[0].date, QStringLiteral("20261213"));
    EXPECT_TRUE(reading.skipped[0].reason.contains(QStringLiteral("成績の圧縮ﾌｧｲﾙがありません")))
        << reading.skipped[0].reason.toStdString();
    EXPECT_EQ(reading.skipped[1].date, QStringLiteral("20261219"));
    EXPECT_TRUE(reading.skipped[1].reason.contains(QStringLiteral("DEN20261219.lzh")))
        << reading.skipped[1].reason.toStdString();
    EXPECT_EQ(reading.review.raceCount(), 3);

    std::vector<std::string> csv;
    for (const QByteArray& row : seasonCsv(reading.review).split('\n'))
        csv.push_back(row.toStdString());
    ASSERT_GT(csv.size(), 15u);
    EXPECT_EQ(csv[0],
              "group,key,breakdown,races,runners,wins,top2,top3,win_return_pct,place_return_pct,pairs,"
              "pair_hits,umaren_return_pct,wide_return_pct");
    const std::vector<std::string> all(csv.begin() + 1, csv.begin() + 15);
    const std::vector<std::string> expected{
        // Ａ: d1 h1 won (250, 120), d2 h1 3rd (110), d3 all five: h3 won (1200, 400), h5 2nd (300), h1 3rd (110).
        "grade,Ａ,all,3,7,2,3,5,207.1,148.6,,,,",
        // Ｂ: d1 h2 3rd (150), d2 h2 won the dead heat (300, 130).
        "grade,Ｂ,all,2,2,1,1,2,150.0,140.0,,,,",
        "grade,Ｃ,all,2,2,0,1,1,0.0,100.0,,,,",  // d1 h3 2nd (200), d2 h3 4th
        "grade,Ｄ,all,2,2,1,1,1,450.0,130.0,,,,",  // d1 h4 4th, d2 h4 won the dead heat (900, 260)
        "grade,？,all,1,1,0,0,0,0.0,0.0,,,,",  // d1 h6 without a past run, 6th
        "top,1,all,3,7,2,3,5,207.1,148.6,,,,",  // the Ａ runners: one per race, five tied on day 3
        "mark,◎,all,1,1,1,1,1,900.0,260.0,,,,",
        "mark,○,all,1,1,0,0,1,0.0,150.0,,,,",
        "mark,▲,all,0,0,0,0,0,,,,,,",
        "mark,△,all,0,0,0,0,0,,,,,,",
        "mark,☆,all,0,0,0,0,0,,,,,,",
        "mark,×,all,0,0,0,0,0,,,,,,",  // on a scratched runner: no bet
        "favourite,1,all,3,3,1,1,3,83.3,113.3,,,,",  // h1 every day: won (250, 120), 3rd (110), 3rd (110)
        // Played d1 and d2, 6 pairs each; 馬連 only on d1: 1-3 paid 800 of 600; ワイド 1-3 1-2 2-3 on d1
        // (880) and 1-2 1-4 2-4 on d2 (1250): 2130 of 1200.
        "picks,買い目,all,2,,,,,,,12,1,133.3,177.5",
    };
    EXPECT_EQ(all, expected);

    const ReviewSection section = reading.review.section(QStringLiteral("all"));
    EXPECT_EQ(section.picks.passes, 1);
    EXPECT_EQ(section.picks.umarenBets, 6);
    EXPECT_EQ(section.picks.wideHits, 6);
    // Every race was a December 中山 turf mile: those sections equal the whole.
    for (const char* breakdown : {"course:中山", "surface:芝", "distance:1401-1800", "month:2026-12"}) {
        const std::string row = std::string("grade,Ａ,") + breakdown + ",3,7,2,3,5,207.1,148.6,,,,";
        EXPECT_NE(std::find(csv.begin(), csv.end(), row), csv.end()) << breakdown;
    }
    const QString text = seasonText(reading);
    EXPECT_TRUE(text.contains(QStringLiteral("見送り 1R"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("■ 競馬場 中山")));
}

// Day 1's race again, but horse 2 (Ｂ, in three of the pairs) stops (中止) or is disqualified
// (失格): a started runner is a lost bet, and the pairs with it are bought, not refunded.
TEST_F(SeasonReviewTest, ARunnerThatStartedWithoutAPlaceIsALostBet)
{
    for (int ijyo : {4, 5}) {
        SCOPED_TRACE(ijyo);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.filePath(QStringLiteral("Race")));
        QDir().mkpath(dir.filePath(QStringLiteral("Seiseki")));
        addDay({1205,
                1,
                {1330, 1335, 1340, 1345, 1350, 0},
                {{1, 1, 1}, {2, 0, 2, ijyo}, {3, 2, 3}, {4, 3, 4}, {5, 4, 5}, {6, 5, 6}},
                {{"tansyo", payout({{1, 250, 1}})},
                 {"fukusyo", payout({{1, 120, 1}, {3, 200, 3}, {4, 150, 4}})},
                 {"umaren", payout({{1, 3, 800, 3}})},
                 {"wide", payout({{1, 3, 300, 2}, {1, 4, 200, 1}, {3, 4, 400, 4}})}}});
        std::vector<std::string> csv;
        for (const QByteArray& row : seasonCsv(read().review).split('\n'))
            csv.push_back(row.toStdString());
        for (const char* row : {"grade,Ｂ,all,1,1,0,0,0,0.0,0.0,,,,",
                                // six pairs bought: 馬連 1-3 800, ワイド 1-3 1-4 3-4 900, of 600 each
                                "picks,買い目,all,1,,,,,,,6,1,133.3,150.0"})
            EXPECT_NE(std::find(csv.begin(), csv.end(), row), csv.end()) << row;
    }
}

TEST(SeasonReview, ReturnsInTenthsRoundedHalfUp)
{
    const struct {
        qint64 yen;
        int bets;
        const char* expected;
    } cases[] = {{1450, 7, "207.1"}, {1040, 7, "148.6"}, {0, 3, "0.0"},
                 {1, 20, "0.1"},  // 0.05 rounds up
                 {1, 21, "0.0"},     {250, 0, ""},       {123456789, 1, "123456789.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(returnPercent(c.yen, c.bets), QString::fromLatin1(c.expected)) << c.yen << '/' << c.bets;
}

TEST(SeasonReview, PairsOfThePicksText)
{
    EXPECT_EQ(kaimePairs(QStringLiteral(" 1 - 2 ,  3 - 12 , \n 7 - 3")),
              (QList<std::pair<int, int>>{{1, 2}, {3, 12}, {3, 7}}));
    EXPECT_TRUE(kaimePairs(QStringLiteral("見送り")).isEmpty());
    EXPECT_EQ(archiveDate(QStringLiteral("DEN20261219.lzh")), QStringLiteral("20261219"));
    EXPECT_EQ(archiveDate(QStringLiteral("x20261319y20261220.lzh")), QStringLiteral("20261220"));
    EXPECT_EQ(archiveDate(QStringLiteral("DEN2026121900.lzh")), QString());
}

}  // namespace
