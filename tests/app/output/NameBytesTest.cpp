#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceEvaluation.h"
#include "app/figures/RaceHeader.h"
#include "app/output/DayReport.h"
#include "app/output/KaimeData.h"
#include "app/output/MobilePage.h"
#include "platform/sjis/Sjis.h"
#include "support/HexBytes.h"
#include "support/LoadFromBytes.h"
#include "support/QtPrinters.h"
#include "tools/datagen/HorseBuilder.h"
#include "tools/datagen/RaceCardBuilder.h"

#include <gtest/gtest.h>

using testsupport::hexBytes;
using testsupport::loadFromBytes;

namespace {

// Names from the data files reach the day report, and through it the mobile page and the picks
// list, with the bytes the race card and the horse master hold, in codes that decoding and
// encoding again would change: the NEC-selected IBM extension (0xED40 纊, 0xEE9C 鄕 and 0xEEFC ＂
// come back as 0xFA5C, 0xFBB8 and 0xFA57), NEC row 13 (0x8790 ≒ and 0x8791 ≡ as 0x81E0 and
// 0x81DF; 0x8754 Ⅰ comes back), the IBM extension (0xFA5C, 0xFB9E 薰, 0xFBFC 髙, which come
// back) and pairs that do not decode (0x8540, 0xEB40, and 0x855B, whose trail byte is "[").

QByteArray bytes(const char* hexDigits)
{
    return QByteArray::fromHex(hexDigits);
}

QByteArray cp932(const QString& text)
{
    return sjis::fromUnicode(text);
}

QJsonObject hex(const char* hexDigits)
{
    return {{"hex", hexDigits}};
}

// 纊≒纊薰, a bad pair, a bad pair ending in "[", and ー (0x815B, whose trail byte is "[" too).
const char* const kHondai = "ED40 8790 FA5C FB9E 8540 855B 815B";

struct Runner {
    const char* bamei;  // in the horse master (36 bytes)
    const char* jockey;  // in the race card (8 bytes)
    QByteArray reportName;  // the report's 18 bytes
    QByteArray reportJockey;  // the report's 6 bytes
    QByteArray pageName;  // the mobile page's half-width name, HTML-escaped
    const char* mark;  // the mobile page's mark of the runner's grade
};

const Runner kRunners[] = {
    // ア纊鄕≒纊, a bad pair, ＂: the katakana and the quotation mark convert, the rest keep their bytes.
    {"8341 ED40 EE9C 8790 FA5C 8540 EEFC", "ED40 8790 8540", bytes("8341 ED40 EE9C 8790 FA5C 8540 EEFC 8140 8140"),
     bytes("ED40 8790 8540"), bytes("B1 ED40 EE9C 8790 FA5C 8540") + "&quot;", "△"},
    // 薰Ⅰ≡, a bad pair, ガ.
    {"FB9E 8754 8791 EB40 834B", "FA5C EE9C 8754", bytes("FB9E 8754 8791 EB40 834B 8140 8140 8140 8140"),
     bytes("FA5C EE9C 8754"), bytes("FB9E 8754 8791 EB40 B6DE"), "▲"},
    // Cut at 18 and 6 bytes before a character that does not fit, and padded with a blank.
    {"41 ED40 ED40 ED40 ED40 ED40 ED40 ED40 ED40 8790", "41 ED40 ED40 ED40",
     bytes("41 ED40 ED40 ED40 ED40 ED40 ED40 ED40 ED40 20"), bytes("41 ED40 ED40 20"),
     bytes("41 ED40 ED40 ED40 ED40 ED40 ED40 ED40 ED40"), "○"},
    // 髙<&, a bad pair, > (an odd length, padded with a blank): HTML escapes, and a jockey of the
    // usual codes.
    {"FBFC 3C 26 8540 3E", "8B52 8EE8", bytes("FBFC 3C 26 8540 3E 8140 8140 8140 8140 8140 20"),
     bytes("8B52 8EE8 8140"), bytes("FBFC") + "&lt;&amp;" + bytes("8540") + "&gt;", "◎"},
};

QJsonObject run(int monthDay, int time)
{
    return {{"year", 2004}, {"monthDay", monthDay}, {"jyoCode", 5}, {"track", 11}, {"kyori", 1600},
            {"time", time}, {"kinryo", 550},        {"kai", 3},     {"nichi", 1}};
}

QList<QByteArray> reportLines(const QByteArray& report)
{
    QList<QByteArray> lines = report.split('\n');
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r') || line.isEmpty());
        line.chop(line.endsWith('\r') ? 1 : 0);
    }
    return lines;
}

// One race at 東京 on 5 June 2004 whose four runners all get a grade, so that every name
// reaches the mobile page.
class NameBytesOutputTest : public testing::Test {
protected:
    void SetUp() override
    {
        kijyun = loadFromBytes("TURF\r\n1600,*,*,*,*,1335,1336\r\nEND\r\n", &CKijyunTime::load);

        datagen::RaceCardBuilder card;
        datagen::HorseBuilder horses;
        card.kaisai({{"year", 2004}, {"monthDay", 605}, {"jyoCode", 5}, {"kai", 3}, {"nichi", 1}, {"youbi", 1}});
        card.race({{"raceNum", 11},
                   {"syubetu", 13},
                   {"jyoken", QJsonArray{0, 5, 0, 0, 0}},
                   {"kyori", 1600},
                   {"track", 11},
                   {"jyuryo", 3},
                   {"startTime", 1540},
                   {"hondai", hex(kHondai)},
                   {"grade", "A"}});
        int umaban = 0;
        for (const Runner& runner : kRunners) {
            ++umaban;
            const QString ketto = QStringLiteral("20041%1").arg(umaban, 5, 10, QLatin1Char('0'));
            card.entry({{"umaban", umaban},
                        {"waku", umaban},
                        {"ketto", ketto},
                        {"kinryo", 550},
                        {"jockey", hex(runner.jockey)}});
            horses.horse({{"ketto", ketto}, {"bamei", hex(runner.bamei)}});
            horses.kako(run(501, 1335 - umaban * 3 + 3));
        }
        raceCard = loadFromBytes(card.bytes(), &CRaceCardFile::LoadRaceCard);
        horseFile = loadFromBytes(horses.bytes(), &CHorseFile::LoadHorses);
        report = makeDayReport(raceCard, horseFile, FigureTables{kijyun, baba});
    }

    CKijyunTime kijyun;
    CBabaSisu baba;
    CRaceCardFile raceCard;
    CHorseFile horseFile;
    QByteArray report;
};

TEST_F(NameBytesOutputTest, TheDayReportWritesTheDataFilesBytes)
{
    const QList<QByteArray> lines = reportLines(report);
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(hexBytes(lines[1]),
              hexBytes(cp932(QStringLiteral("東京 11Ｒ ")) + bytes(kHondai)
                       + cp932(QStringLiteral("(GＩ) ｻﾗ系3歳以上500万下  芝 1600m  馬齢 発走：15時40分 [ 3 1]"))));
    const qsizetype width = lines[2].size();
    for (qsizetype i = 0; i < std::ssize(kRunners); ++i) {
        SCOPED_TRACE(i + 1);
        const QByteArray& row = lines[5 + 2 * i];
        EXPECT_EQ(row.size(), width);
        EXPECT_EQ(hexBytes(row.mid(7, 18)), hexBytes(kRunners[i].reportName));
        EXPECT_EQ(hexBytes(row.mid(31, 6)), hexBytes(kRunners[i].reportJockey));
    }
}

TEST_F(NameBytesOutputTest, TheWindowsStillShowTheDecodedText)
{
    const CRace& race = raceCard.getKaisai(0).getRace(0);
    EXPECT_EQ(raceNameWithGrade(race), QString::fromUtf16(u"纊≒纊薰\uFFFD@\uFFFD[ー(GＩ)"));
    EXPECT_EQ(hexBytes(raceNameWithGradeBytes(race)), hexBytes(bytes(kHondai) + cp932(QStringLiteral("(GＩ)"))));
    EXPECT_EQ(race.getEntry(0).jockey(), QString::fromUtf16(u"纊≒\uFFFD@\u3000"));
    EXPECT_EQ(horseFile.FindHorse(race.getEntry(1).ketto())->bamei().left(6), QString::fromUtf16(u"薰Ⅰ≡\uFFFD@ガ"));
}

TEST_F(NameBytesOutputTest, TheMobilePageCarriesTheReportsNameBytes)
{
    const QByteArray page = CMobilePage(QStringLiteral("http://m.example.jp")).make(report);
    qsizetype umaban = 0;
    for (const Runner& runner : kRunners) {
        const QByteArray line
            = cp932(QStringLiteral("%1:%2 <FONT SIZE=1>").arg(QString::fromUtf8(runner.mark)).arg(++umaban, 2))
            + runner.pageName + "</FONT><BR>\r\n";
        EXPECT_TRUE(page.contains(line)) << umaban << ": " << hexBytes(line);
    }
    EXPECT_TRUE(page.contains(cp932(QStringLiteral("<DIV ALIGN=CENTER>東京  11R</DIV>\r\n"))));
}

// The picks list names no runner; it finds kai and nichi behind the race line's own "[", not
// behind a trail byte of the race name, and carries what it takes of the report byte for byte.
TEST_F(NameBytesOutputTest, ThePicksListFindsItsFieldsWhateverTheNamesHold)
{
    const QByteArray list = CKaimeData().make(report);
    const QByteArray rule = QByteArray(76, '-') + "\r\n";
    EXPECT_EQ(hexBytes(list),
              hexBytes(rule + cp932(QStringLiteral("東京 2004年  3回  1日目 06月 05日(土) [9999] ぺるたん\r\n")) + rule
                       + "11R      3- 4  2- 4  1- 4  2- 3  1- 3  1- 2  |\r\n"));

    // A course and a weekday in codes that do not come back: the list keeps their bytes.
    const QByteArray crafted = cp932(QStringLiteral("2004年 6月 5日(")) + bytes("ED40") + ")\r\n"
        + cp932(QStringLiteral("札")) + bytes("8790") + cp932(QStringLiteral(" 1Ｒ ｻﾗ系 [ 210]\r\n"))
        + cp932(QStringLiteral("【買い目】 1 -  2\r\n")) + "  \r\n";
    EXPECT_EQ(hexBytes(CKaimeData().make(crafted)),
              hexBytes(rule + cp932(QStringLiteral("札")) + bytes("8790")
                       + cp932(QStringLiteral(" 2004年  2回 10日目 06月 05日(")) + bytes("ED40")
                       + cp932(QStringLiteral(") [9999] ぺるたん\r\n")) + rule + " 1R      1- 2 "
                       + QByteArray(5 * 6, ' ') + " |\r\n"));
    const QByteArray page = CMobilePage(QStringLiteral("http://x")).make(crafted);
    EXPECT_TRUE(page.contains(cp932(QStringLiteral("<DIV ALIGN=CENTER>札")) + bytes("8790") + "  1R</DIV>\r\n"));
}

}  // namespace
