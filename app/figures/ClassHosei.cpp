/*
 * Looks up the class correction in one constant table. The race type first picks which of the five
 * condition codes counts and whether the race is treated as young; that code, the month and the
 * grade then select the first matching row, and the first case that holds in it gives the turf or
 * dirt figure. Row and case order therefore carry meaning: narrow rows must stay above the wide
 * ones that also contain their codes.
 */
#include "app/figures/ClassHosei.h"

#include <climits>

namespace {

enum class When { Always, Fillies, Young, FilliesOrYoung, Central, Else };

struct Case {
    When when;
    int turf;
    int dirt;
};

// One row per kind of condition; within a row the first case that holds decides.
struct ClassRow {
    int codeLow;
    int codeHigh;
    int monthLow;
    int monthHigh;
    const char* grades;  // nullptr: any grade
    std::array<Case, 4> cases;
};

constexpr int kOpen = 999;

// 703 in month 5 on turf takes the second row, -13; in month 10 it falls through to the third,
// -15. The last row also spans 701 to 703 and 999, so moving it up would swallow them. Unused case
// slots are zero-filled, which means Always with 0 and 0, so each row needs a closing Always or
// Else before them.
constexpr std::array<ClassRow, 9> kClassTable{{
    {701, 702, 1, 12, nullptr, {{{When::Always, -20, -25}}}},
    {703, 703, 4, 9, nullptr, {{{When::Always, -13, -15}}}},
    {703, 703, INT_MIN, INT_MAX, nullptr, {{{When::Always, -15, -20}}}},
    {kOpen, kOpen, INT_MIN, INT_MAX, "A", {{{When::Fillies, 12, 12}, {When::Young, 13, 13}, {When::Else, 20, 20}}}},
    {kOpen,
     kOpen,
     INT_MIN,
     INT_MAX,
     "BC",
     {{{When::Fillies, 10, 15}, {When::Young, 10, 13}, {When::Central, 16, 20}, {When::Else, 15, 20}}}},
    {kOpen,
     kOpen,
     INT_MIN,
     INT_MAX,
     "DE",
     {{{When::Fillies, 8, 12}, {When::Young, 5, 7}, {When::Central, 14, 20}, {When::Else, 10, 15}}}},
    {INT_MIN,
     7,
     INT_MIN,
     INT_MAX,
     nullptr,
     {{{When::FilliesOrYoung, -5, -7}, {When::Central, -3, -5}, {When::Else, -4, -6}}}},
    {8,
     12,
     INT_MIN,
     INT_MAX,
     nullptr,
     {{{When::Fillies, 1, 3}, {When::Young, 0, 0}, {When::Central, 3, 5}, {When::Else, 4, 6}}}},
    {13, INT_MAX, INT_MIN, INT_MAX, nullptr, {{{When::Fillies, 4, 8}, {When::Central, 9, 15}, {When::Else, 10, 10}}}},
}};

struct Condition {
    int index;
    bool young;
};

std::optional<Condition> conditionOf(int syubetu)
{
    switch (syubetu) {
    case 11:
    case 21:
        return Condition{0, true};
    case 12:
    case 13:
        return Condition{1, true};
    case 22:
    case 23:
        return Condition{1, false};
    case 14:
    case 24:
        return Condition{2, false};
    default:
        return std::nullopt;
    }
}

bool holds(When when, bool fillies, bool young, bool central)
{
    switch (when) {
    case When::Always:
    case When::Else:
        return true;
    case When::Fillies:
        return fillies;
    case When::Young:
        return young;
    case When::FilliesOrYoung:
        return fillies || young;
    case When::Central:
        return central;
    }
    return false;
}

bool gradeMatches(const char* grades, const QString& grade)
{
    if (!grades)
        return true;
    for (const char* g = grades; *g; ++g) {
        if (grade == QLatin1Char(*g))
            return true;
    }
    return false;
}

}  // namespace

std::optional<int> ClassHosei(const ClassHoseiInput& race)
{
    const std::optional<Condition> condition = conditionOf(race.syubetu);
    if (!condition)
        return std::nullopt;
    const int code = race.jyoken[condition->index];
    if (code == kOpen && !gradeMatches("ABCDE", race.grade))
        return std::nullopt;  // an open race of no known grade: the later rows are for other codes
    const bool fillies = race.kigo.size() >= 2 && race.kigo[1] == QLatin1Char('2');
    const bool central = race.jyoCode == 5 || race.jyoCode == 6 || race.jyoCode == 8 || race.jyoCode == 9;
    for (const ClassRow& row : kClassTable) {
        if (code < row.codeLow || code > row.codeHigh || race.month < row.monthLow || race.month > row.monthHigh
            || !gradeMatches(row.grades, race.grade))
            continue;
        // A young race, not for fillies, with code 999 and grade B on dirt at course 5 gives 13,
        // not 20: Young stands before Central.
        for (const Case& c : row.cases) {
            if (holds(c.when, fillies, condition->young, central))
                return race.dirt ? c.dirt : c.turf;
        }
    }
    // The last three rows together span every int and end in Else, so no code gets this far.
    return std::nullopt;
}
