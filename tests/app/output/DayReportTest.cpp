/*
 * Builds race cards and horse masters in memory, loads them with the real loaders and compares the
 * day report made from them with the expected text or bytes. The fixture's report() fills the
 * raceCard and horseFile members and returns the decoded report, so a test that needs those
 * members must call it first. Other tests write the report to a temporary folder and check its
 * name, its bytes and the refusal of a date that is none. The last test works on raw bytes, since
 * it is about line ends inside names.
 */
#include "app/output/DayReport.h"

#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceEvaluation.h"
#include "platform/sjis/Sjis.h"
#include "support/LoadFromBytes.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"
#include "tools/datagen/HorseBuilder.h"
#include "tools/datagen/RaceCardBuilder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using datagen::HorseBuilder;
using datagen::RaceCardBuilder;
using testsupport::loadFromBytes;

namespace {

// One dash per byte of the column, so the 18 dashes of the name column hold nine full-width
// characters.
const QString kRule = QStringLiteral(
    "+--+--+------------------+----+------+-------+-------+-------+-------+-------+------+----+");

// A past run over the 1600 m that the fixture's standard table covers. An ijyo of 0 is a run that
// counts; 1 makes it a scratched one, shown as 取消 without a figure.
QJsonObject run(int monthDay, int time, int ijyo = 0)
{
    return {{"year", 2004}, {"monthDay", monthDay}, {"jyoCode", 5}, {"track", 11}, {"kyori", 1600},
            {"time", time}, {"kinryo", 550},        {"ijyo", ijyo}, {"kai", 3},    {"nichi", 1}};
}

class DayReportTest : public testing::Test {
protected:
    // The table has a line for turf 1600 m only, which is why the past runs are all at that
    // distance.
    void SetUp() override { kijyun = loadFromBytes("TURF\r\n1600,*,*,*,*,1335,1336\r\nEND\r\n", &CKijyunTime::load); }

    // 東京 and 中山 on 5 June 2004 with twelve races each; race 1 at 東京 has four graded runners,
    // race 2 is a jump race, race 3 has runners without any past run.
    QString report()
    {
        RaceCardBuilder card;
        HorseBuilder horses;
        for (int jyo : {5, 6}) {
            card.kaisai({{"year", 2004}, {"monthDay", 605}, {"jyoCode", jyo}, {"kai", 3}, {"nichi", 1}, {"youbi", 1}});
            for (int r = 1; r <= 12; ++r) {
                const bool jump = r == 2;
                card.race({{"raceNum", r},
                           {"syubetu", jump ? 18 : 13},
                           {"jyoken", QJsonArray{0, 5, 0, 0, 0}},
                           {"kyori", jump ? 3000 : 1600},
                           {"track", jump ? 52 : 11},
                           {"jyuryo", 3},
                           {"startTime", 1000 + r},
                           {"hondai", r == 11 ? "安田記念" : ""},
                           {"grade", r == 11 ? "A" : " "}});
                for (int u = 1; u <= 4; ++u) {
                    // Ten digits from course, race and number, for example 5010000001 for number 1
                    // in race 1 at course 5. The key must be unique and the same in the card and
                    // the horse master, as it ties a runner to its past runs.
                    const QString ketto = QStringLiteral("%1%2%3")
                                              .arg(jyo)
                                              .arg(r, 2, 10, QLatin1Char('0'))
                                              .arg(u, 7, 10, QLatin1Char('0'));
                    card.entry(
                        {{"umaban", u}, {"waku", u}, {"ketto", ketto}, {"kinryo", 550}, {"jockey", "騎手名前長い"}});
                    horses.horse({{"ketto", ketto}, {"bamei", u == 1 ? "スーパーロングネームホース" : "ウマ"}});
                    // The horse itself is already in the master, so the runner has a name but no
                    // run to take a figure from.
                    if (r == 3)
                        continue;
                    // Past runs are added newest first: 20 May goes in before 1 May and so lands
                    // in the 前走 column, with the older run in 2走前.
                    if (u == 1)
                        horses.kako(run(520, 1335, 1));  // scratched last time: the figure comes from the run before
                    // Each number is 3 faster than the one before: 1335, 1332, 1329, 1326. The
                    // figures therefore rise with the number, 80 for number 1 and 83 for number 2,
                    // and number 4 is the best runner.
                    horses.kako(run(501, 1335 - u * 3 + 3));
                }
            }
        }
        // Kept in members so that a test can pass the same data to makeDayReport or writeDayReport
        // again.
        raceCard = loadFromBytes(card.bytes(), &CRaceCardFile::LoadRaceCard);
        horseFile = loadFromBytes(horses.bytes(), &CHorseFile::LoadHorses);
        return sjis::toUnicode(makeDayReport(raceCard, horseFile, FigureTables{kijyun, baba}));
    }

    CKijyunTime kijyun;
    CBabaSisu baba;
    CRaceCardFile raceCard;
    CHorseFile horseFile;
};

TEST_F(DayReportTest, ARaceBlockLineByLine)
{
    const QString text = report();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(QString(text).remove(QStringLiteral("\r\n")).contains(QLatin1Char('\n')));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("2004年 6月 5日(土)"));
    // The start time 1001 is 1000 + race number 1, and the brackets hold kai and nichi, two
    // columns each. Race 1 has no hondai, so the conditions follow the race number directly.
    EXPECT_EQ(lines[1], QStringLiteral("東京 1Ｒ ｻﾗ系3歳以上500万下  芝 1600m  馬齢 発走：10時01分 [ 3 1]"));
    EXPECT_EQ(lines[2], kRule);
    EXPECT_EQ(
        lines[3],
        QStringLiteral("|枠|馬|　　馬　　　名　　|斤量| 騎手 | 5走前 | 4走前 | 3走前 | 2走前 |前   走|調整値|評価|"));
    EXPECT_EQ(lines[4], kRule);
    // Cut to 18 and 6 bytes; the scratched run in 前走, the figure from 2走前 (at standard: 80).
    EXPECT_EQ(
        lines[5],
        QStringLiteral("| 1| 1|スーパーロングネー|55.0|騎手名| －    | －    | －    | 80    |取消   |   80 | Ｄ |"));
    // Each runner takes a row and a rule, so number 2 is at index 7. Its only run is 3 faster than
    // the standard, which makes 83.
    EXPECT_EQ(
        lines[7],
        QStringLiteral("| 2| 2|ウマ　　　　　　　|55.0|騎手名| －    | －    | －    | －    | 83    |   83 | Ｃ |"));
    // Four runners fill indexes 5 to 12, so the picks come next. The pairs are in order of
    // strength: 3 - 4 joins the two best figures and 1 - 2 the two lowest.
    EXPECT_EQ(lines[13], QStringLiteral("【買い目】 3 -  4 ,  2 -  4 ,  1 -  4"));
    EXPECT_EQ(lines[14], QStringLiteral("           2 -  3 ,  1 -  3 ,  1 -  2"));  // under the first pair
    EXPECT_EQ(lines[15], QString());
    // Indexes 2 to 12 are the whole table: rule, heading, rule and four rows with their rules.
    // Widths are compared in bytes because a full-width character takes two columns.
    for (const QString& line : lines.mid(2, 11))
        EXPECT_EQ(sjis::byteLength(line), sjis::byteLength(kRule)) << line.toStdString();
}

TEST_F(DayReportTest, EveryRaceOfEveryCourseInOrder)
{
    const QString text = report();
    QStringList races;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        // Both marks together pick out the race headings. The first two fields of such a line are
        // the course and the race number.
        if (line.contains(QStringLiteral("Ｒ ")) && line.contains(QStringLiteral("発走：")))
            races << line.section(QLatin1Char(' '), 0, 1);
    }
    ASSERT_EQ(races.size(), 24);
    EXPECT_EQ(races.first(), QStringLiteral("東京 1Ｒ"));
    EXPECT_EQ(races[11], QStringLiteral("東京 12Ｒ"));
    EXPECT_EQ(races[12], QStringLiteral("中山 1Ｒ"));
    EXPECT_EQ(text.count(QStringLiteral("【買い目】")), 24);
    EXPECT_TRUE(text.contains(QStringLiteral("東京 11Ｒ 安田記念(GＩ) ｻﾗ系3歳以上500万下")));
    EXPECT_TRUE(text.contains(QStringLiteral("ｻﾗ系障害3歳以上500万下 ")));
    // The jump race and the race without figures are passes; all of the latter's marks are ？.
    EXPECT_EQ(text.count(QStringLiteral("【買い目】見送り\r\n\r\n")), 4);
    // Four runners of race 3 at each of the two courses. The jump race's runners do have past runs
    // and do not add to this count.
    EXPECT_EQ(text.count(QStringLiteral("  －  | ？ |")), 8);
}

TEST_F(DayReportTest, WrittenUnderTheDateOfTheFirstMeetingDay)
{
    // Called only to fill raceCard and horseFile; the text is not needed here.
    report();
    QTemporaryDir dir;
    EXPECT_EQ(dayReportFileName(raceCard), QStringLiteral("20040605.txt"));
    const OutputResult written = writeDayReport(dir.path() + QLatin1Char('/'), raceCard, horseFile,
                                                FigureTables{kijyun, baba});
    ASSERT_TRUE(written.ok()) << written.failure.toStdString();
    EXPECT_EQ(written.path, dir.filePath(QStringLiteral("20040605.txt")));
    EXPECT_EQ(testsupport::readFile(written.path), makeDayReport(raceCard, horseFile, FigureTables{kijyun, baba}));
    // The folder is not created on the way: the write fails and the message names the full path
    // that could not be written.
    const OutputResult missing = writeDayReport(dir.filePath(QStringLiteral("missing/")), raceCard, horseFile,
                                                FigureTables{kijyun, baba});
    EXPECT_EQ(missing.failure, outputFailedMessage(dir.filePath(QStringLiteral("missing/20040605.txt"))));
    // A card without any meeting gives an empty report.
    EXPECT_TRUE(makeDayReport(CRaceCardFile(), horseFile, FigureTables{kijyun, baba}).isEmpty());
}

TEST_F(DayReportTest, ARaceCardDateThatIsNoDateNamesNoFile)
{
    QTemporaryDir dir;
    // Two levels below the temporary folder, so that a name climbing two levels up would still
    // land inside dir, where the check at the end looks.
    const QString temp = dir.filePath(QStringLiteral("inst/Temp/"));
    ASSERT_TRUE(QDir().mkpath(temp));
    // Year and monthDay joined would give ../../zz as the first file name, which leads out of
    // Temp. The second has a month 13, and the third a line feed in place of a digit.
    for (const auto& [year, monthDay] :
         {std::pair{"../.", "./zz"}, std::pair{"2004", "1301"}, std::pair{"2004", "06\n5"}}) {
        RaceCardBuilder card;
        card.kaisai({{"year", year}, {"monthDay", monthDay}, {"jyoCode", 5}, {"kai", 3}, {"nichi", 1}, {"youbi", 1}});
        card.race({{"raceNum", 1}, {"kyori", 1600}, {"track", 11}});
        card.entry({{"umaban", 1}, {"waku", 1}, {"ketto", "2001100001"}, {"kinryo", 550}});
        const CRaceCardFile crafted = loadFromBytes(card.bytes(), &CRaceCardFile::LoadRaceCard);
        EXPECT_TRUE(dayReportFileName(crafted).isEmpty()) << year << monthDay;
        const OutputResult written = writeDayReport(temp, crafted, horseFile, FigureTables{kijyun, baba});
        EXPECT_FALSE(written.ok());
        EXPECT_TRUE(written.failure.startsWith(QStringLiteral("日付が正しくないため")))
            << written.failure.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("inst")});
    // Hidden files are listed too, so a leftover temporary file would also be noticed.
    EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// A line feed byte that a data file holds in a name is written as every line end is, CR LF:
// the report has no bare line feed whatever the names hold.
TEST(DayReportLineEnds, ALineFeedInTheDataFilesNamesIsWrittenAsCrLf)
{
    // A line feed between two characters of two bytes each.
    const QJsonObject name{{"hex", "8341 0A 8343"}};
    RaceCardBuilder card;
    card.kaisai({{"year", 2004}, {"monthDay", 605}, {"jyoCode", 5}, {"kai", 3}, {"nichi", 1}, {"youbi", 1}});
    card.race({{"raceNum", 1}, {"kyori", 1600}, {"track", 11}, {"hondai", name}});
    card.entry({{"umaban", 1},
                {"waku", 1},
                {"ketto", "2001100001"},
                {"kinryo", 550},
                {"jockey", QJsonObject{{"hex", "0A 8B52"}}}});
    HorseBuilder horses;
    horses.horse({{"ketto", "2001100001"}, {"bamei", name}});
    const CRaceCardFile raceCard = loadFromBytes(card.bytes(), &CRaceCardFile::LoadRaceCard);
    const CHorseFile horseFile = loadFromBytes(horses.bytes(), &CHorseFile::LoadHorses);
    // Both tables stay empty, as the names are written whether or not a runner has a figure.
    const CKijyunTime kijyun;
    const CBabaSisu baba;
    QByteArray report = makeDayReport(raceCard, horseFile, FigureTables{kijyun, baba});
    const QByteArray written = QByteArray::fromHex("8341") + "\r\n" + QByteArray::fromHex("8343");
    EXPECT_TRUE(report.contains(sjis::fromUnicode(QStringLiteral("東京 1Ｒ ")) + written));
    EXPECT_TRUE(report.contains("| 1| 1|" + written));
    EXPECT_TRUE(report.contains("|55.0|\r\n" + QByteArray::fromHex("8B52")));
    // replace() changes report itself, so this check has to come last.
    EXPECT_FALSE(report.replace("\r\n", "").contains('\n'));
}

}  // namespace
