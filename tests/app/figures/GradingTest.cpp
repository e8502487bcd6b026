/*
 * Checks how runners are graded by their figures and how the grades become betting pairs.
 * gradeRunners ranks the values and gives out marks group by group; isMiokuri then decides from
 * the result whether to pass on the race, and makeKaime turns it into the text of the pairs.
 * GradingRule changes both the treatment of missing values and the layout of the text. The helpers
 * turn a Grading into short lists and strings, so that a case fits on a line.
 */
#include "app/figures/Grading.h"
#include "app/figures/Kaime.h"

#include <gtest/gtest.h>

namespace {

using Values = QList<std::optional<int>>;
constexpr auto kNone = std::nullopt;

// The ranking holds indexes counted from 0; adding 1 gives the horse number.
QList<int> rankedRunners(const Grading& g)
{
    QList<int> runners;
    for (const RankedRunner& r : g.ranking)
        runners << r.runner + 1;
    return runners;
}

QString marks(const Grading& g)
{
    QString text;
    // The enum value picks the character, so this string has to follow the order of Hyoka: no
    // mark, A to D, then "?".
    for (Hyoka h : g.hyoka)
        text += QStringLiteral(" ABCD?").at(static_cast<int>(h));
    return text;
}

TEST(Grading, TheExchangeProcedureDecidesTheOrderOfTies)
{
    // The restarts leave the tied 80s as horse 3 before horse 2.
    const Grading g = gradeRunners({70, 80, 80, 90}, GradingRule::Screen);
    EXPECT_EQ(rankedRunners(g), (QList<int>{4, 3, 2, 1}));
    EXPECT_EQ(marks(g), QStringLiteral("CBBA"));
    EXPECT_EQ((g.groupSizes), (std::array<int, 4>{1, 2, 1, 0}));
    // Pairs follow the ranking, not the horse numbers: first and second are horses 4 and 3,
    // printed smaller first as " 3 -  4".
    EXPECT_EQ(makeKaime(g, GradingRule::Screen),
              QStringLiteral(" 3 -  4 ,  2 -  4 ,  1 -  4 , \n 2 -  3 ,  1 -  3 ,  1 -  2"));
}

TEST(Grading, GroupsByValueUntilFourAreGraded)
{
    // Equal values share a mark, and a further mark is given only while fewer than four runners
    // are graded. 90, 80, 70, 60 reaches D because three are graded after C; 90, 80, 80, 70 stops
    // at C with 1 + 2 + 1. On screen a missing value ranks as 0, while the report puts it below
    // every number.
    const struct {
        const char* name;
        Values values;
        GradingRule rule;
        const char* marks;
        std::array<int, 4> sizes;
        int noFigure;
    } cases[] = {
        {"two tied at the top", {90, 90, 80, 70, 60, 50}, GradingRule::Screen, "AABC  ", {2, 1, 1, 0}, 0},
        {"D after three graded", {90, 80, 70, 60, 50}, GradingRule::Screen, "ABCD ", {1, 1, 1, 1}, 0},
        {"four tied: nobody gets B", {90, 90, 90, 90, 80}, GradingRule::Screen, "AAAA ", {4, 0, 0, 0}, 0},
        {"B and C reach four: no D", {90, 80, 80, 70, 60}, GradingRule::Screen, "ABBC ", {1, 2, 1, 0}, 0},
        {"no value on screen counts 0", {kNone, 5, kNone}, GradingRule::Screen, "?A?", {1, 0, 0, 0}, 2},
        {"a group of 0 takes runners without value", {0, 5, kNone}, GradingRule::Screen, "BAB", {1, 2, 0, 0}, 1},
        {"a missing value before negatives ends the grading on screen",
         {-3, kNone, 4},
         GradingRule::Screen,
         " ?A",
         {1, 0, 0, 0},
         1},
        {"report: no value sorts last and stays ?", {kNone, 5, 0}, GradingRule::Report, "?AB", {1, 1, 0, 0}, 1},
        {"report: negatives rank above a missing one", {-3, kNone, 4}, GradingRule::Report, "B?A", {1, 1, 0, 0}, 1},
        {"report: leftovers are blank", {9, 8, 7, 6, 5, 4}, GradingRule::Report, "ABCD  ", {1, 1, 1, 1}, 0},
        {"nobody with a value", {kNone, kNone}, GradingRule::Screen, "??", {0, 0, 0, 0}, 2},
        {"one runner", {77}, GradingRule::Report, "A", {1, 0, 0, 0}, 0},
        {"no runners", {}, GradingRule::Screen, "", {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Grading g = gradeRunners(c.values, c.rule);
        EXPECT_EQ(marks(g), QString::fromLatin1(c.marks));
        EXPECT_EQ(g.groupSizes, c.sizes);
        // Counts the missing values themselves, not the "?" marks: a runner without a value that
        // shares B with a 0 is still counted.
        EXPECT_EQ(g.noFigureCount, c.noFigure);
    }
}

TEST(Grading, PassRules)
{
    // The values that exist fall by one per runner, so no ties arise that could trigger the rules
    // on group sizes.
    auto withoutValue = [](int runners, int missing) {
        Values v;
        for (int i = 0; i < runners; ++i)
            v << (i < missing ? std::optional<int>() : std::optional<int>(100 - i));
        return v;
    };
    // Cases come in pairs around a limit. Five tied at the top pass and four do not; one A with
    // seven B passes and with six does not. For missing figures, 5 of 12 is enough by number and 3
    // of 5 by share, but 4 of 8, exactly half, is not.
    const struct {
        const char* name;
        Values values;
        bool obstacle;
        bool pass;
    } cases[] = {
        {"five tied at the top", {90, 90, 90, 90, 90, 80}, false, true},
        {"four tied at the top", {90, 90, 90, 90, 80}, false, false},
        {"one A and seven B", {99, 90, 90, 90, 90, 90, 90, 90}, false, true},
        {"one A and six B", {99, 90, 90, 90, 90, 90, 90}, false, false},
        {"6 of 10 without figures", withoutValue(10, 6), false, true},
        {"4 of 8 without figures", withoutValue(8, 4), false, false},
        {"5 of 12 without figures", withoutValue(12, 5), false, true},
        {"3 of 5 without figures", withoutValue(5, 3), false, true},
        {"an obstacle race", {99, 90, 80}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isMiokuri(gradeRunners(c.values, GradingRule::Screen), c.values.size(), c.obstacle), c.pass);
    }
}

TEST(Kaime, PairsPrintTwoCharactersSmallerFirst)
{
    EXPECT_EQ(MakeKaimePair(7, 3), QStringLiteral(" 3 -  7"));
    EXPECT_EQ(MakeKaimePair(12, 3), QStringLiteral(" 3 - 12"));
    EXPECT_EQ(MakeKaimePair(10, 18), QStringLiteral("10 - 18"));
}

// Runners in horse-number order with strictly falling values, so #n is horse n.
Grading gradedBySizes(std::array<int, 4> sizes, int rest = 0)
{
    Values values;
    int value = 100;
    // Runners of a group share a value and each group lies 10 lower: sizes {2, 1, 2, 0} give 100,
    // 100, 90, 80, 80.
    for (int size : sizes) {
        for (int i = 0; i < size; ++i)
            values << value;
        value -= 10;
    }
    // The runners left over go below all four groups: after four steps the value is 60, so they
    // get 59, 58 and so on.
    for (int i = 0; i < rest; ++i)
        values << --value;
    Grading g = gradeRunners(values, GradingRule::Screen);
    // If the grading formed other groups than asked for, the expected rows would belong to a
    // different case.
    EXPECT_EQ(g.groupSizes, sizes);
    return g;
}

TEST(Kaime, RowsOfThePicksTableInBothForms)
{
    const QString br = QStringLiteral("\n          ");
    // The group sizes decide which pairs appear. With {1, 1, 5, 0} the first horse is paired with
    // each C, but with eight C only " 1 -  2" is left; with two A and one B, two C are paired and
    // three are not. The last four rows give no pairs at all. The forms differ in their breaks:
    // the screen keeps " , " before a new line, while the report drops it and indents.
    const struct {
        std::array<int, 4> sizes;
        int rest;
        QString screen;
        QString report;
    } cases[] = {
        {{1, 1, 8, 0}, 0, " 1 -  2", " 1 -  2\n  "},
        {{1, 1, 5, 0},
         0,
         " 1 -  2 , \n 1 -  3 ,  1 -  4 ,  1 -  5 ,  1 -  6 ,  1 -  7",
         " 1 -  2" + br + " 1 -  3 ,  1 -  4 ,  1 -  5 ,  1 -  6 ,  1 -  7"},
        {{1, 1, 1, 3},
         0,
         " 1 -  2 ,  1 -  3 , \n 1 -  4 ,  1 -  5 ,  1 -  6 ,  2 -  3",
         " 1 -  2 ,  1 -  3" + br + " 1 -  4 ,  1 -  5 ,  1 -  6 ,  2 -  3"},
        {{1, 1, 1, 0}, 0, " 1 -  2 ,  1 -  3 ,  2 -  3", " 1 -  2 ,  1 -  3 ,  2 -  3\n  "},
        {{1, 2, 3, 0},
         0,
         " 1 -  2 ,  1 -  3 ,  1 -  4 ,  1 -  5 ,  1 -  6 , \n 2 -  3",
         " 1 -  2 ,  1 -  3 ,  1 -  4 ,  1 -  5 ,  1 -  6" + br + " 2 -  3"},
        {{1, 5, 0, 0},
         0,
         " 1 -  2 ,  1 -  3 ,  1 -  4 ,  1 -  5 ,  1 -  6",
         " 1 -  2 ,  1 -  3 ,  1 -  4 ,  1 -  5 ,  1 -  6\n  "},
        {{2, 1, 2, 0},
         0,
         " 1 -  2 ,  1 -  3 ,  2 -  3 ,  1 -  4 ,  1 -  5 , \n 2 -  4 ,  2 -  5",
         " 1 -  2 ,  1 -  3 ,  2 -  3" + br + " 1 -  4 ,  1 -  5 ,  2 -  4 ,  2 -  5"},
        {{2, 1, 3, 0}, 0, " 1 -  2 ,  1 -  3 ,  2 -  3", " 1 -  2 ,  1 -  3 ,  2 -  3" + br},
        {{3, 2, 0, 0}, 0, " 1 -  2 ,  1 -  3 ,  2 -  3", " 1 -  2 ,  1 -  3 ,  2 -  3" + br},
        {{4, 0, 0, 0},
         3,
         " 1 -  2 ,  1 -  3 ,  1 -  4 ,  2 -  3 ,  2 -  4 ,  3 -  4",
         " 1 -  2 ,  1 -  3 ,  1 -  4" + br + " 2 -  3 ,  2 -  4 ,  3 -  4"},
        {{1, 1, 0, 0}, 0, "", ""},
        {{1, 2, 0, 0}, 0, "", ""},
        {{2, 0, 0, 0}, 0, "", ""},
        {{1, 0, 0, 0}, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sizes[0] << c.sizes[1] << c.sizes[2] << c.sizes[3]);
        const Grading g = gradedBySizes(c.sizes, c.rest);
        EXPECT_EQ(makeKaime(g, GradingRule::Screen), c.screen);
        // The same grading serves both calls, so here the rule affects only the layout.
        EXPECT_EQ(makeKaime(g, GradingRule::Report), c.report);
    }
}

}  // namespace
