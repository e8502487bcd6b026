/*
 * Checks the index of one race, the columns it is listed in and the averages over listed rows. The
 * mean of the first three times is compared with the standard time for the race's track, distance
 * and course. The columns carry the index as text beside a mark, and the averages read those texts
 * back, so the exact text of a mark matters, blanks included. Indexes and averages both drop their
 * fraction toward zero.
 */
#include "app/figures/RaceBabaSisu.h"

#include "app/data/SeisekiFile.h"
#include "app/figures/KijyunTime.h"
#include "support/LoadFromBytes.h"
#include "tools/datagen/SeisekiBuilder.h"

#include <gtest/gtest.h>

using datagen::SeisekiBuilder;

namespace {

// 1400 m at 阪神 (course 9): turf 1:21.0, dirt 1:24.0; nothing at 1000 m.
CKijyunTime kijyunTime()
{
    // Course 9 is the ninth cell after the distance. The others hold 1:00.0, so reading one column
    // off gives a clearly different index.
    const QByteArray text = "TURF\r\n"
                            "1400,1000,1000,1000,1000,1000,1000,1000,1000,1210,1000\r\n"
                            "DART\r\n"
                            "1400,1000,1000,1000,1000,1000,1000,1000,1000,1240,1000\r\n"
                            "END\r\n";
    return testsupport::loadFromBytes(text, &CKijyunTime::load);
}

// Cases name just the fields they change. Designated initialisers must follow the order of these
// fields, so moving one can break a case.
struct RaceFields {
    int syubetu = 14;
    int jyoken = 16;  // 1600万下: +9 on turf at a central course, +15 on dirt
    const char* kigo = "A0 ";
    const char* grade = " ";
    int kyori = 1400;
    int track = 17;
    // 799 + 799 + 800 = 2398, and a third of that is cut to 799. Keeping 799.33 would give 1.2 ×
    // −10.67 + 9 = −3.8, so −3 in place of −4.
    QList<int> top3 = {1199, 1199, 1200};  // mean 79.9 s
};

// One race at 阪神 on 2026-12-19, its first three finishing in the given times.
CSeisekiFile seiseki(const RaceFields& f)
{
    SeisekiBuilder builder;
    builder.kaisai({{"year", 2026}, {"monthDay", 1219}, {"jyoCode", 9}, {"kai", 6}, {"nichi", 5}, {"youbi", 6}})
        .race({{"raceNum", 11},
               {"syubetu", f.syubetu},
               {"jyoken", QJsonArray{f.jyoken, f.jyoken, f.jyoken, 0, 0}},
               {"kigo", f.kigo},
               {"grade", f.grade},
               {"kyori", f.kyori},
               {"track", f.track}});
    int place = 1;
    for (const int time : f.top3)
        builder.result({{"umaban", place}, {"tyakujun", place}, {"time", time}}), ++place;
    // A runner without place or time closes each race. With an empty top3 it is the only runner,
    // and the race must then have no index.
    builder.result({{"umaban", place}, {"tyakujun", 0}, {"time", 0}});
    return testsupport::loadFromBytes(builder.bytes(), &CSeisekiFile::LoadSeiseki);
}

TEST(RaceBabaSisu, IndexAndDefaultMarkOfARace)
{
    const CKijyunTime table = kijyunTime();
    const struct {
        const char* name;
        RaceFields fields;
        std::optional<int> sisu;
        const char* mark;
    } cases[] = {
        // 1.2 × (799 − 810) + 9 = −4.2: toward zero, not down to −5.
        {"older turf race", {}, -4, " ○ "},
        {"the mean time is truncated", {.top3 = {1205, 1206, 1208}}, 4, " ○ "},  // 806; 1.2 × −4 + 9 = 4.2
        {"dirt", {.track = 23}, -34, " ○ "},  // 1.2 × (799 − 840) + 15 = −34.2
        {"three-year-olds only start unmarked", {.syubetu = 12, .jyoken = 10}, -13, " × "},  // young: 1.2 × −11 + 0
        {"three-year-olds and up", {.syubetu = 13, .jyoken = 10}, -13, " ○ "},
        {"fillies and mares start unmarked", {.kigo = "A2 "}, -9, " × "},  // 1.2 × −11 + 4 = −9.2
        {"jump race", {.syubetu = 18}, std::nullopt, " × "},
        {"no standard time", {.kyori = 1000}, std::nullopt, " × "},
        {"nobody placed", {.top3 = {}}, std::nullopt, " × "},
        {"open race of no grade", {.jyoken = 999}, std::nullopt, " × "},
        {"open race of grade A", {.jyoken = 999, .grade = "A"}, 6, " ○ "},  // 1.2 × −11 + 20 = 6.8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CSeisekiFile file = seiseki(c.fields);
        const CKaisai& kaisai = file.getKaisai(0);
        const CRace& race = kaisai.getRace(0);
        EXPECT_EQ(CalcRaceBabaSisu(kaisai, race, table), c.sisu);
        const QStringList columns = babaSisuColumns(kaisai, race, table);
        ASSERT_EQ(columns.size(), BabaSisuColumnCount);
        // Without an index the column holds a full-width dash, and in these cases the row starts
        // unmarked.
        EXPECT_EQ(columns[ColSisu], c.sisu ? QString::number(*c.sisu) : QStringLiteral("－"));
        EXPECT_EQ(columns[ColMark], QString::fromUtf8(c.mark));
        EXPECT_EQ(columns[ColRace], QStringLiteral("11R"));
    }
}

TEST(RaceBabaSisu, AJumpRaceIsListedOnTurf)
{
    const CSeisekiFile file = seiseki({.syubetu = 18, .track = 51});
    const QStringList columns = babaSisuColumns(file.getKaisai(0), file.getKaisai(0).getRace(0), kijyunTime());
    EXPECT_EQ(columns[ColTrack], QStringLiteral(" 芝 "));
}

// Sets the three columns the averages depend on; the others stay empty strings.
QStringList row(const char* track, const char* sisu, const char* mark)
{
    QStringList columns(BabaSisuColumnCount);
    columns[ColTrack] = QString::fromUtf8(track);
    columns[ColSisu] = QString::fromUtf8(sisu);
    columns[ColMark] = QString::fromUtf8(mark);
    return columns;
}

TEST(RaceBabaSisu, AveragesOfTheMarkedRows)
{
    // −3 and −4 make −7 / 2 = −3.5, shown as −3, where rounding down would give −4. A marked dash
    // adds 0 but still counts as a row: (0 − 5) / 2 = −2.5, so −2. The "*" for no marked row keeps
    // that case apart from an average of 0.
    const struct {
        const char* name;
        QList<QStringList> rows;
        const char* turf;
        const char* dirt;
    } cases[] = {
        {"negative averages truncate toward zero", {row(" 芝 ", "-3", " ○ "), row(" 芝 ", "-4", " ○ ")}, "-3", "*"},
        {"positive ones too", {row("ﾀﾞｰﾄ", "3", " ○ "), row("ﾀﾞｰﾄ", "4", " ○ ")}, "*", "3"},
        {"unmarked rows do not count", {row(" 芝 ", "10", " × "), row(" 芝 ", "2", " ○ ")}, "2", "*"},
        {"a marked \"－\" counts as 0", {row(" 芝 ", "－", " ○ "), row(" 芝 ", "-5", " ○ ")}, "-2", "*"},
        {"nothing marked", {row(" 芝 ", "1", " × "), row("ﾀﾞｰﾄ", "1", " × ")}, "*", "*"},
        {"only the exact mark counts", {row(" 芝 ", "7", "○")}, "*", "*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BabaSisuHeikin heikin = CalcHeikin(c.rows);
        EXPECT_EQ(heikinText(heikin.turf), QString::fromUtf8(c.turf));
        EXPECT_EQ(heikinText(heikin.dirt), QString::fromUtf8(c.dirt));
    }
    EXPECT_EQ(toggledMark(markedText()), unmarkedText());
    EXPECT_EQ(toggledMark(unmarkedText()), markedText());
    // A text that is neither mark becomes the marked one.
    EXPECT_EQ(toggledMark(QStringLiteral(" ")), markedText());
}

TEST(RaceBabaSisu, StatusLineOfARegisteredDay)
{
    // 9999 means that nothing is registered. With both at 9999 the line is empty, with one that
    // track shows "*", and 0 is a real index.
    EXPECT_EQ(torokuBabaSisuText(9999, 9999), QString());
    EXPECT_EQ(torokuBabaSisuText(-12, 9999), QStringLiteral("馬場指数は既に登録されています。(芝：-12 ﾀﾞｰﾄ：*)"));
    EXPECT_EQ(torokuBabaSisuText(0, 5), QStringLiteral("馬場指数は既に登録されています。(芝：0 ﾀﾞｰﾄ：5)"));
}

}  // namespace
