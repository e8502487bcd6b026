/*
 * Checks the figures given to a horse's past runs, and the grades and pairs a whole race draws
 * from them. A run's time is compared with the standard time, then corrected by the registered
 * track index and the weight carried. The resulting cell holds a figure or the reason for having
 * none, and is written in a short form and in a report form of fixed width. A race adjusts each
 * runner's figure for the weight it carries now, grades the runners and pairs them by grade.
 */
#include "app/figures/RaceEvaluation.h"

#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "platform/sjis/Sjis.h"
#include "support/LoadFromBytes.h"
#include "tools/datagen/HorseBuilder.h"
#include "tools/datagen/RaceCardBuilder.h"

#include <QBuffer>

#include <gtest/gtest.h>

using datagen::HorseBuilder;
using datagen::RaceCardBuilder;
using testsupport::loadFromBytes;

namespace {

// 東京 turf 1600 m in 1:33.5 (935), dirt 1600 m in 1:38.0 (980), 中山 turf 2000 m in 2:01.0.
CKijyunTime kijyunTime()
{
    QByteArray text = "TURF\r\n1600,*,*,*,*,1335\r\n2000,*,*,*,*,*,2010\r\nDART\r\n1600,*,*,*,*,1380\r\nEND\r\n";
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    CKijyunTime table;
    table.load(buffer);
    return table;
}

CBabaSisu babaSisu(const QByteArray& lines)
{
    QByteArray text = lines + "END\r\n";
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    CBabaSisu table;
    table.load(buffer);
    return table;
}

// Times are minutes, seconds and tenths run together, and weights are tenths of a kilo. The
// default 550 is 55 kg, which needs no correction.
QJsonObject run(int year, int monthDay, int jyoCode, int track, int kyori, int time, int kinryo = 550, int ijyo = 0)
{
    return {{"year", year}, {"monthDay", monthDay}, {"jyoCode", jyoCode}, {"track", track}, {"kyori", kyori},
            {"time", time}, {"kinryo", kinryo},     {"ijyo", ijyo},       {"kai", 1},       {"nichi", 1}};
}

class RaceEvaluationTest : public testing::Test {
protected:
    CKijyunTime kijyun = kijyunTime();
    // The key is the date in six digits and the course, here 2026-10-01 at course 05. Turf gets
    // −10 and dirt has no value.
    CBabaSisu baba = babaSisu("26100105,-10,*\r\n");
    // Members are initialised in the order they are declared, so this has to stay below the two
    // tables it is built from.
    FigureTables tables{kijyun, baba};

    QStringList cellTexts(const std::array<KakoCell, 5>& cells) const
    {
        QStringList texts;
        for (const KakoCell& c : cells)
            texts << cellText(c);
        return texts;
    }

    // The report's cells decoded, each checked to take its 7 bytes.
    QStringList reportCellTexts(const std::array<KakoCell, 5>& cells) const
    {
        QStringList texts;
        for (const KakoCell& c : cells) {
            // The bar stands for text already in the buffer: the cell must be appended to it,
            // which makes 1 + 7 = 8 bytes.
            QByteArray bytes("|");
            appendReportCell(bytes, c);
            EXPECT_EQ(bytes.size(), 8) << bytes.toStdString();
            texts << sjis::toUnicode(bytes.mid(1));
        }
        return texts;
    }
};

TEST_F(RaceEvaluationTest, CellsOfTheFivePastRuns)
{
    // Runs go newest first, and the break is measured from the next newer run. January lies seven
    // months before August and gets the 休 sign. It then becomes the reference itself, so December
    // 2025 is one month away and gets none; measured from August it would be eight.
    const CHorseFile horses = loadFromBytes<CHorseFile>(
        HorseBuilder()
            .horse({{"ketto", "2020100001"}, {"bamei", "テスト"}})
            .kako(run(2026, 1115, 5, 11, 1600, 1335, 550, 1))  // scratched: the reference date stays
            .kako(run(2026, 1001, 5, 11, 1600, 1330))  // 1.0 * 5 + 80 - 10 (track index) = 75
            .kako(run(2026, 801, 44, 11, 1600, 1330))  // a local course
            .kako(run(2026, 101, 5, 52, 3000, 3200))  // obstacle, then seven months off
            .kako(run(2025, 1201, 5, 23, 1600, 1380, 530))  // dirt at standard under 53 kg: 80 - 4
            .bytes(),
        &CHorseFile::LoadHorses);
    const CHorse* horse = horses.FindHorse(QStringLiteral("2020100001"));
    ASSERT_NE(horse, nullptr);
    const auto cells = evaluateKakoRaces(*horse, QStringLiteral("20261219"), tables);
    EXPECT_EQ(cellTexts(cells), (QStringList{"取消", "75 ", " － ", "障害|休", "76D"}));
    EXPECT_EQ(reportCellTexts(cells), (QStringList{"取消   ", " 75    ", " －    ", "障害|休", " 76D   "}));
}

TEST_F(RaceEvaluationTest, MissingTablesAndUnregisteredIndexes)
{
    // A run at standard time scores 80. A track index that is not registered counts as 0, while a
    // missing standard time gives no figure at all. The horse has four runs, so the fifth cell is
    // empty and shows the same dash.
    const CHorseFile horses = loadFromBytes<CHorseFile>(
        HorseBuilder()
            .horse({{"ketto", "2020100002"}})
            .kako(run(2026, 1201, 5, 11, 1600, 1335))  // no index registered: 0, so 80
            .kako(run(2026, 1101, 5, 11, 1400, 1230))  // no standard time
            .kako(run(2026, 1001, 6, 11, 2000, 2010))  // 中山 2000 m at standard
            .kako(run(2026, 901, 5, 11, 1250, 1300))  // a distance without coefficient
            .bytes(),
        &CHorseFile::LoadHorses);
    const auto cells = evaluateKakoRaces(*horses.FindHorse(QStringLiteral("2020100002")), QStringLiteral("20261219"),
                                         tables);
    EXPECT_EQ(cellTexts(cells), (QStringList{"80 ", " － ", "80 ", " － ", " － "}));
}

TEST(ReportCell, EveryFormInSevenBytes)
{
    using Kind = KakoCell::Kind;
    // The braces give kind, ijyo code, figure, dirt and break, in that order. A figure cell is
    // three characters for the number, D or a blank, then |休 or three blanks: 3 + 1 + 3 = 7 bytes.
    // Full-width characters take two bytes each, so 障害|休 is 4 + 1 + 2.
    const struct {
        KakoCell cell;
        const char* text;
    } cases[] = {
        {{Kind::Ijyo, 1}, "取消   "},
        {{Kind::Ijyo, 2}, "除外   "},
        {{Kind::Ijyo, 3}, "除外   "},
        {{Kind::Ijyo, 4}, "中止   "},
        {{Kind::Ijyo, 6}, "落馬   "},
        {{Kind::Empty}, " －    "},
        {{Kind::Obstacle}, "障害   "},
        {{Kind::Obstacle, 0, 0, false, true}, "障害|休"},
        {{Kind::NoFigure}, " －    "},
        {{Kind::NoFigure, 0, 0, false, true}, " － |休"},
        {{Kind::Figure, 0, 7}, "  7    "},
        {{Kind::Figure, 0, 85, true}, " 85D   "},
        {{Kind::Figure, 0, 112, false, true}, "112 |休"},
        {{Kind::Figure, 0, -4, true, true}, " -4D|休"},
    };
    for (const auto& c : cases) {
        QByteArray bytes;
        appendReportCell(bytes, c.cell);
        EXPECT_EQ(bytes, sjis::fromUnicode(QString::fromUtf8(c.text))) << c.text;
        EXPECT_EQ(bytes.size(), 7) << c.text;
    }
    QByteArray wide;  // a figure of four digits widens its cell, as the report always wrote it
    // The number is not cut: 4 + 1 + 3 = 8 bytes, so whatever follows on the line moves by one.
    appendReportCell(wide, {Kind::Figure, 0, -120});
    EXPECT_EQ(wide, QByteArray("-120    "));
}

TEST(Kyuyo, ThreeCalendarMonthsOrMore)
{
    // Calendar months count, with the day deciding the last one. From May 2004 to March 2006 the
    // month number falls by 2, so the years must count too: 24 − 2 = 22 months.
    const struct {
        const char* ref;
        const char* kako;
        bool kyuyo;
    } cases[] = {
        {"20040615", "20040315", true},  // exactly three months, same day
        {"20040615", "20040316", false},  // one day short
        {"20040215", "20031115", true},  // across a year end, three months by the day
        {"20040214", "20031115", false}, {"20040101", "20031001", true},
        {"20060301", "20040501", true},  // two years, an earlier month
        {"20040615", "20040601", false}, {"20041231", "20040101", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isKyuyo(QString::fromLatin1(c.ref), QString::fromLatin1(c.kako)), c.kyuyo) << c.ref << " " << c.kako;
}

TEST_F(RaceEvaluationTest, AdjustmentGradesAndPicksOfARace)
{
    RaceCardBuilder card;
    card.kaisai({{"year", 2026}, {"monthDay", 1219}, {"jyoCode", 5}, {"kai", 5}, {"nichi", 7}, {"youbi", 1}})
        .race({{"raceNum", 1}, {"syubetu", 13}, {"jyoken", QJsonArray{0, 5, 0, 0, 0}}, {"kyori", 1600}, {"track", 11}});
    HorseBuilder horses;
    // Against the standard of 935, 925 gives 80 + 10 = 90, 930 gives 85 and 940 gives 75.
    const int times[] = {1325, 1330, 1330, 1340, 0};  // 0: no past run at all
    for (int i = 0; i < 5; ++i) {
        const QString ketto = QStringLiteral("20201000%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        // The second runner carries 560, one kilo over 55. That takes its 85 down to 83 and breaks
        // the tie with the third.
        card.entry({{"umaban", i + 1}, {"waku", i + 1}, {"ketto", ketto}, {"kinryo", i == 1 ? 560 : 550}});
        horses.horse({{"ketto", ketto}});
        if (times[i])
            horses.kako(run(2026, 1201, 5, 11, 1600, times[i]));
    }
    card.entry({{"umaban", 6}, {"waku", 6}, {"ketto", "2020999999"}, {"kinryo", 550}});  // no horse record
    const CRaceCardFile raceCard = loadFromBytes<CRaceCardFile>(card.bytes(), &CRaceCardFile::LoadRaceCard);
    const CHorseFile horseFile = loadFromBytes<CHorseFile>(horses.bytes(), &CHorseFile::LoadHorses);
    const CKaisai& kaisai = raceCard.getKaisai(0);

    const RaceEvaluation screen = EvaluateRace(kaisai, kaisai.getRace(0), horseFile, tables, GradingRule::Screen);
    ASSERT_EQ(screen.runners.size(), 6);
    // Figures 90, 85 (58 kg: 83 adjusted), 85, 75; then two runners without figures.
    QList<std::optional<int>> tyosei;
    QStringList marks;
    for (const RunnerEvaluation& r : screen.runners) {
        tyosei << r.tyosei;
        marks << hyokaText(r.hyoka);
    }
    // Runners stay in card order while the letters follow the adjusted figures, so the third
    // runner is B and the second C. Runners without a figure get a question mark.
    EXPECT_EQ(tyosei, (QList<std::optional<int>>{90, 83, 85, 75, std::nullopt, std::nullopt}));
    EXPECT_EQ(marks, (QStringList{" Ａ", " Ｃ", " Ｂ", " Ｄ", "？", "？"}));
    // A runner without a record has a null horse, so check it before use; its cells are still
    // there.
    EXPECT_EQ(screen.runners[5].horse, nullptr);
    EXPECT_EQ(cellText(screen.runners[5].cells[0]), QStringLiteral(" － "));
    EXPECT_FALSE(screen.miokuri);
    // The pairs run A-B, A-C, A-D, B-C, B-D, C-D, each with the lower number first. B-C is runners
    // 3 and 2, written as 2 - 3.
    EXPECT_EQ(screen.kaime, QStringLiteral(" 1 -  3 ,  1 -  2 ,  1 -  4 , \n 2 -  3 ,  3 -  4 ,  2 -  4"));

    // The pairs are the same here; the report has no comma at the line end and indents the second
    // line.
    const RaceEvaluation report = EvaluateRace(kaisai, kaisai.getRace(0), horseFile, tables, GradingRule::Report);
    EXPECT_EQ(report.kaime, QStringLiteral(" 1 -  3 ,  1 -  2 ,  1 -  4\n           2 -  3 ,  3 -  4 ,  2 -  4"));
}

TEST_F(RaceEvaluationTest, AnObstacleRaceIsAlwaysAPass)
{
    const CRaceCardFile raceCard = loadFromBytes<CRaceCardFile>(
        RaceCardBuilder()
            .kaisai({{"year", 2026}, {"monthDay", 1219}, {"jyoCode", 5}, {"kai", 5}, {"nichi", 7}, {"youbi", 1}})
            .race({{"raceNum", 8},
                   {"syubetu", 18},
                   {"jyoken", QJsonArray{0, 703, 0, 0, 0}},
                   {"kyori", 3000},
                   {"track", 52}})
            .entry({{"umaban", 1}, {"waku", 1}, {"ketto", "2020100001"}, {"kinryo", 600}})
            .bytes(),
        &CRaceCardFile::LoadRaceCard);
    const CHorseFile horses = loadFromBytes<CHorseFile>(
        HorseBuilder().horse({{"ketto", "2020100001"}}).kako(run(2026, 1201, 5, 11, 1600, 1330)).bytes(),
        &CHorseFile::LoadHorses);
    const CKaisai& kaisai = raceCard.getKaisai(0);
    // The one runner has a usable turf figure and is still graded, so the pass comes from the race
    // itself, not from a lack of figures.
    const RaceEvaluation e = EvaluateRace(kaisai, kaisai.getRace(0), horses, tables, GradingRule::Screen);
    EXPECT_TRUE(e.miokuri);
    EXPECT_EQ(e.kaime, QStringLiteral("見送り"));
    EXPECT_EQ(e.runners[0].hyoka, Hyoka::A);
}

}  // namespace
