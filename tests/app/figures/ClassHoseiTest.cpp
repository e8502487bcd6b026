/*
 * Checks ClassHosei, which turns the type, condition codes, course, month, grade and surface of a
 * race into a correction, or into nullopt where no row applies. The table test puts the same
 * condition in each code, so it does not depend on which one is read. The last test gives the
 * codes different values to see which one the race type selects.
 */
#include "app/figures/ClassHosei.h"

#include <gtest/gtest.h>

namespace {

// The defaults describe an ungraded turf race in June at course 3, so a case names only what
// differs from that.
ClassHoseiInput race(int syubetu, int jyoken, const char* kigo = "A0 ", int jyo = 3, int month = 6,
                     const char* grade = " ", bool dirt = false)
{
    ClassHoseiInput r;
    r.syubetu = syubetu;
    r.jyoken.fill(jyoken);
    r.kigo = QString::fromLatin1(kigo);
    r.jyoCode = jyo;
    r.month = month;
    r.grade = QString::fromLatin1(grade);
    r.dirt = dirt;
    return r;
}

TEST(ClassHosei, RowsOfTheCorrectionTable)
{
    const struct {
        const char* name;
        ClassHoseiInput input;
        // nullopt is not the same as 0, which is a real correction: type 13 with condition 10
        // gives 0, while type 14 with 999 and a blank grade gives nullopt.
        std::optional<int> expected;
    } cases[] = {
        {"新馬 turf", race(11, 701), -20},
        {"未出走 dirt", race(12, 702, "A0 ", 3, 6, " ", true), -25},
        {"未勝利 in September", race(12, 703, "A0 ", 3, 9), -13},
        {"未勝利 in October, dirt", race(12, 703, "A0 ", 3, 10, " ", true), -20},
        {"未勝利 in March", race(13, 703, "A0 ", 3, 3), -15},
        {"GI fillies", race(13, 999, "A2 ", 5, 6, "A"), 12},
        {"GI young", race(12, 999, "A0 ", 5, 6, "A"), 13},
        {"GI older", race(14, 999, "A0 ", 5, 6, "A", true), 20},
        {"GII at a central course", race(14, 999, "A0 ", 6, 6, "B"), 16},
        {"GIII elsewhere, dirt", race(14, 999, "A0 ", 3, 6, "C", true), 20},
        {"listed young, dirt", race(12, 999, "A0 ", 3, 6, "E", true), 7},
        {"listed at 京都", race(24, 999, "A0 ", 8, 6, "D"), 14},
        {"open race of no grade", race(14, 999, "A0 ", 5, 6, " "), std::nullopt},
        {"500万下 young", race(13, 5), -5},
        {"500万下 central, dirt", race(14, 5, "A0 ", 9, 6, " ", true), -5},
        {"500万下 elsewhere", race(14, 5, "A0 ", 10), -4},
        {"1000万下 fillies dirt", race(14, 10, "A2 ", 3, 6, " ", true), 3},
        {"1000万下 young", race(13, 10), 0},
        {"1000万下 elsewhere dirt", race(24, 10, "A0 ", 1, 6, " ", true), 6},
        {"1600万下 fillies", race(14, 16, "A2 "), 4},
        {"1600万下 young at 東京: no young case", race(13, 16, "A0 ", 5), 9},
        {"1600万下 elsewhere dirt", race(14, 16, "A0 ", 7, 6, " ", true), 10},
        {"a race type without condition", race(18, 5), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassHosei(c.input), c.expected);
    }
}

TEST(ClassHosei, TheRaceTypePicksTheCondition)
{
    ClassHoseiInput r = race(14, 0);
    r.jyoken = {701, 999, 16, 0, 0};
    // The course matters for the last check: grade B gives 15 here, but 16 at the central course 6
    // in the table above.
    r.jyoCode = 1;
    EXPECT_EQ(ClassHosei(r), 10);  // third code: 1600万下
    r.syubetu = 21;
    EXPECT_EQ(ClassHosei(r), -20);  // first code: 新馬
    r.syubetu = 22;
    r.grade = QStringLiteral("B");
    EXPECT_EQ(ClassHosei(r), 15);  // second code, not a young race
}

}  // namespace
