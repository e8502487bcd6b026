#include "app/raceform/RaceForm.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/figures/RaceEvaluation.h"
#include "bridge/RForm01.h"
#include "platform/clock/Clock.h"
#include "platform/sjis/Sjis.h"
#include "support/CaseName.h"
#include "support/LoadFromBytes.h"
#include "tools/datagen/HorseBuilder.h"
#include "tools/datagen/RaceCardBuilder.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString text(const QByteArray& cp932)
{
    return sjis::toUnicode(cp932);
}

// One race of two runners at 中京 on 2026-06-05, in frames 7 and 3; runner 1 has the past runs the
// case gives, runner 2 has no horse record.
class RaceFormFill : public testing::Test {
protected:
    void load(const std::function<void(datagen::HorseBuilder&)>& pastRuns, int birthDate = 20200401)
    {
        datagen::RaceCardBuilder card;
        card.kaisai({{"year", 2026}, {"monthDay", 605}, {"jyoCode", 7}, {"kai", 3}, {"nichi", 2}, {"youbi", 2}})
            .race({{"raceNum", 11},
                   {"hondai", "テスト記念"},
                   {"kaiji", 12},
                   {"grade", "A"},
                   {"syubetu", 12},
                   {"jyoken", QJsonArray{0, 999}},
                   {"kyori", 1600},
                   {"track", 11},
                   {"jyuryo", 3},
                   {"startTime", 1540}})
            .entry({{"umaban", 1}, {"waku", 7}, {"ketto", "2020100001"}, {"kinryo", 575}, {"jockey", "竹光騎手"}})
            .entry({{"umaban", 2}, {"waku", 3}, {"ketto", "2020100002"}, {"kinryo", 560}, {"jockey", "騎手"}});
        datagen::HorseBuilder horses;
        horses.horse({{"ketto", "2020100001"},
                      {"bamei", "テストホースアイウエオ"},
                      {"birthDate", birthDate},
                      {"seibetu", 3},
                      {"keiro", 2},
                      {"titi", "チチウマ"},
                      {"haha", "ハハウマ"},
                      {"hahaTiti", "ボセイ"},
                      {"syozoku", 1},
                      {"syozokuName", "大井"},
                      {"banusi", "　 馬主さん"},
                      {"trainer", "調教師"},
                      {"honsyokin", 1234},
                      {"tyakukaisu", QJsonArray{1, 2, 0, 10}}});
        pastRuns(horses);
        m_raceCard = testsupport::loadFromBytes(card.bytes(), &CRaceCardFile::LoadRaceCard);
        m_horses = testsupport::loadFromBytes(horses.bytes(), &CHorseFile::LoadHorses);
    }

    // The record as the window fills it, with list cells standing for the figures shown.
    CRForm01 fill() const
    {
        const CKaisai& kaisai = m_raceCard.getKaisai(0);
        const CRace& race = kaisai.getRace(0);
        RaceEvaluation evaluation;
        evaluation.runners.append({m_horses.FindHorse(QStringLiteral("2020100001")), {}, 95, Hyoka::A});
        evaluation.runners.append({nullptr, {}, std::nullopt, Hyoka::None});
        QList<RaceFormListRow> rows(2);
        rows[0].cells = {QStringLiteral(" 85D|休"), QStringLiteral("障害"), QStringLiteral("  72 "),
                         QStringLiteral(" 60"), QStringLiteral("101 ")};
        rows[0].tyosei = QStringLiteral("95  ");
        rows[0].hyoka = QStringLiteral(" Ａ");
        rows[0].sirusi = QStringLiteral("◎");
        rows[1].tyosei = QStringLiteral("障害");
        CRForm01 record;
        fillRaceForm(record, kaisai, race, evaluation, rows, QStringLiteral(" 1 -  2\n 1 -  3"));
        return record;
    }

    CRaceCardFile m_raceCard;
    CHorseFile m_horses;
};

QJsonObject run(const QJsonObject& fields)
{
    QJsonObject base{{"year", 2026},  {"monthDay", 521}, {"jyoCode", 5}, {"kai", 2},      {"nichi", 4},
                     {"raceNum", 11}, {"kyori", 2400},   {"track", 11},  {"kinryo", 570}, {"jockey", "ルカール"},
                     {"time", 2245},  {"tyakujun", 1},   {"jyoken", 999}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

TEST_F(RaceFormFill, HeadingsAndRunnerTexts)
{
    load([](datagen::HorseBuilder& horses) { horses.kako(run({})); });
    const CRForm01 record = fill();
    EXPECT_EQ(text(record.GetDate()), QStringLiteral("2026年3回中京2日(6月5日)"));
    EXPECT_EQ(record.GetRaceNumber(), 11);
    EXPECT_EQ(text(record.GetHondai()), QStringLiteral("第12回　テスト記念(GＩ)"));
    EXPECT_TRUE(text(record.GetJyoken()).contains(QStringLiteral("1600m ")));
    EXPECT_EQ(text(record.GetStartTime()), QStringLiteral("発走：15時40分"));
    EXPECT_EQ(record.GetKaime(), QByteArray(" 1 -  2\r\n 1 -  3"));
    EXPECT_EQ(record.GetTosu(), 2);
    EXPECT_EQ(text(record.GetUmaName(0)), QStringLiteral("テストホースアイウ"));  // 18 bytes
    EXPECT_EQ(text(record.GetKinryo(0)), QStringLiteral("57.5"));
    EXPECT_EQ(text(record.GetJockyName(0)), QStringLiteral("竹光騎"));
    // Leading blanks off, then 10 bytes: the record's padding blank fills the last two.
    EXPECT_EQ(text(record.GetBanusiName(0)), QStringLiteral("馬主さん　"));
    EXPECT_EQ(text(record.GetHonsyokin(0)), QStringLiteral("1234"));
    EXPECT_EQ(text(record.GetTyakukaisu(0)), QStringLiteral("1-2-0-10"));
    EXPECT_EQ(text(record.GetTyosei(0)), QStringLiteral("95"));
    EXPECT_EQ(text(record.GetHyoka(0)), QStringLiteral("Ａ"));
    // The runner without a horse record: the race card's texts and the list's only.
    EXPECT_TRUE(record.GetUmaName(1).isEmpty());
    EXPECT_EQ(text(record.GetKinryo(1)), QStringLiteral("56"));
    EXPECT_EQ(text(record.GetTyosei(1)), QStringLiteral("？"));
    // The user's mark of the list's column 印; none for a runner without one.
    EXPECT_EQ(text(record.GetUmaText(UmaText::Sirusi, 0)), QStringLiteral("◎"));
    EXPECT_TRUE(record.GetUmaText(UmaText::Sirusi, 1).isEmpty());
}

struct PastRunCase {
    const char* what;
    QJsonObject fields;  // of the latest run
    const char* date;
    const char* jyo;
    const char* tyaku;
    const char* time;
    const char* sisu;  // from the list cell " 85D|休"
};

const PastRunCase kPastRuns[] = {
    {"a scratched run", {{"tyakujun", 0}, {"ijyo", 1}, {"time", 0}}, "5･21ｵｰﾌﾟﾝ", "東2400芝 ルカ57", "－", "取消", ""},
    {"a named GＩ run",
     {{"hondaiShort", "ﾀﾞｰﾋﾞｰ"}, {"grade", "A"}},
     "5･21ﾀﾞｰﾋGＩ",
     "東2400芝 ルカ57",
     " 1",
     "2245",
     "85"},
    {"an unnamed 1000万下 run", {{"jyoken", 10}}, "5･211000", "東2400芝 ルカ57", " 1", "2245", "85"},
    {"a named open run", {{"hondaiShort", "ﾃｽﾄ"}}, "5･21ﾃｽﾄOP", "東2400芝 ルカ57", " 1", "2245", "85"},
    {"a run at 中京 on dirt, under a minute, at 55.5",
     {{"jyoCode", 7}, {"kyori", 1000}, {"track", 23}, {"kinryo", 555}, {"time", 581}},
     "5･21ｵｰﾌﾟﾝ",
     "名1000ﾀﾞルカ55.5",
     " 1",
     "0581",
     "85"},
};

class PastRuns : public RaceFormFill, public testing::WithParamInterface<PastRunCase> { };

TEST_P(PastRuns, LatestRunTexts)
{
    load([](datagen::HorseBuilder& horses) { horses.kako(run(GetParam().fields)).kako(run({})); });
    const CRForm01 record = fill();
    EXPECT_EQ(text(record.GetKakoDate(0, 0)), QString::fromUtf8(GetParam().date));
    EXPECT_EQ(text(record.GetKakoJyo(0, 0)), QString::fromUtf8(GetParam().jyo));
    EXPECT_EQ(text(record.GetKakoTyaku(0, 0)), QString::fromUtf8(GetParam().tyaku));
    EXPECT_EQ(text(record.GetKakoTime(0, 0)), QString::fromUtf8(GetParam().time));
    EXPECT_EQ(text(record.GetKakoSisu(0, 0)), QString::fromUtf8(GetParam().sisu));
    // The second run's cell reads "障害".
    EXPECT_EQ(text(record.GetKakoSisu(0, 1)), QStringLiteral("－"));
    EXPECT_TRUE(record.GetKakoDate(0, 2).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, PastRuns, testing::ValuesIn(kPastRuns), testsupport::CaseNameOfWhat());

TEST_F(RaceFormFill, HorseWithoutPastRunsGetsNoPastRunTexts)
{
    load([](datagen::HorseBuilder&) {});
    const CRForm01 record = fill();
    for (int k = 0; k < CRUma::kKakoCount; ++k)
        for (const QByteArray& value : {record.GetKakoDate(0, k), record.GetKakoJyo(0, k), record.GetKakoTyaku(0, k),
                                        record.GetKakoTime(0, k), record.GetKakoSisu(0, k)})
            EXPECT_TRUE(value.isEmpty()) << k;
    EXPECT_FALSE(record.GetUmaName(0).isEmpty());
}

// The age is the race's year less the birth year, whatever the computer's clock says: a 2歳 race
// of December printed in January still shows 2.
TEST_F(RaceFormFill, AgeCountsFromTheRaceYear)
{
    const Clock::FixedToday afterNewYear(QDate(2027, 1, 3));
    load([](datagen::HorseBuilder&) {});
    EXPECT_EQ(text(fill().GetSeirei(0)), QStringLiteral("セン6"));
    load([](datagen::HorseBuilder&) {}, 20240315);
    EXPECT_EQ(text(fill().GetSeirei(0)), QStringLiteral("セン2"));
}

// Our texts: the course of the race, the frames of the race card, the dam's sire in parentheses,
// the affiliation, the rest since the last run, the jockey change, and each run as newspapers
// print it.
TEST_F(RaceFormFill, NewspaperTexts)
{
    load([](datagen::HorseBuilder& horses) {
        horses
            .kako(run({{"year", 2026},
                       {"monthDay", 521},
                       {"raceNum", 11},
                       {"tosu", 18},
                       {"baba", 2},
                       {"ninki", 3},
                       {"agari", 345},
                       {"time", 1445},
                       {"hondaiShort", "ﾀﾞｰﾋﾞｰ"},
                       {"grade", "A"}}))
            .kako(run(
                {{"jockey", "竹光騎手"}, {"jyoken", 10}, {"monthDay", 501}, {"time", 581}, {"agari", 0}, {"ninki", 0}}))
            .kako(run({{"tyakujun", 0}, {"ijyo", 4}, {"time", 0}, {"hondaiShort", "ﾃｽﾄ"}, {"jyoken", 10}}));
    });
    const CRForm01 record = fill();
    EXPECT_EQ(text(record.GetRaceText(RaceText::JyoName)), QStringLiteral("中京"));
    EXPECT_EQ(text(record.GetUmaText(UmaText::Waku, 0)), QStringLiteral("7"));
    EXPECT_EQ(text(record.GetUmaText(UmaText::Waku, 1)), QStringLiteral("3"));
    EXPECT_EQ(text(record.GetUmaText(UmaText::HahaTiti, 0)), QStringLiteral("（ボセイ）"));
    EXPECT_EQ(text(record.GetUmaText(UmaText::Syozoku, 0)), QStringLiteral("地方大井"));
    // 2026-05-21 to 2026-06-05: 15 days, two weeks apart.
    EXPECT_EQ(text(record.GetUmaText(UmaText::Kankaku, 0)), QStringLiteral("中1週"));
    // The latest run's jockey is not today's.
    EXPECT_EQ(text(record.GetUmaText(UmaText::Norikae, 0)), QStringLiteral("替"));

    const auto kako = [&](KakoText field, int k) { return text(record.GetKakoText(field, 0, k)); };
    EXPECT_EQ(kako(KakoText::Day, 0), QStringLiteral("26.5.21"));
    EXPECT_EQ(kako(KakoText::Course, 0), QStringLiteral("東京11R"));
    EXPECT_EQ(kako(KakoText::Class, 0), QStringLiteral("ﾀﾞｰﾋﾞｰGＩ"));
    EXPECT_EQ(kako(KakoText::Kyori, 0), QStringLiteral("芝2400"));
    EXPECT_EQ(kako(KakoText::Baba, 0), QStringLiteral("稍重"));
    EXPECT_EQ(kako(KakoText::Tosu, 0), QStringLiteral("18頭"));
    EXPECT_EQ(kako(KakoText::Ninki, 0), QStringLiteral("3人"));
    EXPECT_EQ(kako(KakoText::Jockey, 0), QStringLiteral("ルカー 57"));  // 6 bytes of the name
    EXPECT_EQ(kako(KakoText::Soha, 0), QStringLiteral("1.44.5"));
    EXPECT_EQ(kako(KakoText::Agari, 0), QStringLiteral("34.5"));
    // The form's own texts stay as they were.
    EXPECT_EQ(text(record.GetKakoTime(0, 0)), QStringLiteral("1445"));
    // A 1000万下 run under a minute, without popularity or last part.
    EXPECT_EQ(kako(KakoText::Class, 1), QStringLiteral("1000万"));
    EXPECT_EQ(kako(KakoText::Soha, 1), QStringLiteral("58.1"));
    EXPECT_EQ(kako(KakoText::Jockey, 1), QStringLiteral("竹光騎 57"));
    EXPECT_TRUE(kako(KakoText::Ninki, 1).isEmpty());
    EXPECT_TRUE(kako(KakoText::Agari, 1).isEmpty());
    // A run that did not finish shows why in place of its time; a named race its class after the name.
    EXPECT_EQ(kako(KakoText::Soha, 2), QStringLiteral("中止"));
    EXPECT_EQ(kako(KakoText::Class, 2), QStringLiteral("ﾃｽﾄ1000"));
    // Runner 2 has no horse record: its frame only.
    EXPECT_TRUE(record.GetUmaText(UmaText::HahaTiti, 1).isEmpty());
    EXPECT_TRUE(record.GetUmaText(UmaText::Kankaku, 1).isEmpty());
}

// A horse that runs again a week later is 連闘; the same jockey gives no mark.
TEST_F(RaceFormFill, RestOfOneWeekAndTheSameJockey)
{
    load([](datagen::HorseBuilder& horses) { horses.kako(run({{"monthDay", 530}, {"jockey", "竹光騎手"}})); });
    const CRForm01 record = fill();
    EXPECT_EQ(text(record.GetUmaText(UmaText::Kankaku, 0)), QStringLiteral("連闘"));
    EXPECT_TRUE(record.GetUmaText(UmaText::Norikae, 0).isEmpty());
}

}  // namespace
