#include "app/figures/Grading.h"

#include <utility>

namespace {

constexpr int kReportNoValue = -9999;
constexpr int kGradedEnough = 4;

// Swap at the first out-of-order pair and scan again from the start, until a scan finds none.
// On a std::vector: its many scans of a day's races read the entries without a detach check.
void exchangeSort(std::vector<RankedRunner>& ranking)
{
    const std::size_t size = ranking.size();
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t j = 0; j < size && !swapped; ++j) {
            for (std::size_t k = j + 1; k < size; ++k) {
                if (ranking[j].value < ranking[k].value) {
                    std::swap(ranking[j], ranking[k]);
                    swapped = true;
                    break;
                }
            }
        }
    }
}

}  // namespace

Grading gradeRunners(const QList<std::optional<int>>& tyosei, GradingRule rule)
{
    Grading g;
    const int noValue = rule == GradingRule::Screen ? 0 : kReportNoValue;
    g.ranking.reserve(tyosei.size());
    g.hyoka.reserve(tyosei.size());
    for (qsizetype i = 0; i < tyosei.size(); ++i) {
        g.ranking.push_back({static_cast<int>(i), tyosei[i].value_or(noValue)});
        const bool hasValue = tyosei[i].has_value();
        g.hyoka.push_back(hasValue ? Hyoka::None : Hyoka::Question);
        if (!hasValue)
            ++g.noFigureCount;
    }
    exchangeSort(g.ranking);

    // A group starts at the cursor on a runner with a value and takes every following entry
    // of that value. On screen a runner without value sorts as 0 and joins a group of 0.
    auto startsGroup = [&](std::size_t at) {
        if (at >= g.ranking.size())
            return false;
        const int runner = g.ranking[at].runner;
        return rule == GradingRule::Screen ? tyosei[runner].has_value() : g.ranking[at].value != kReportNoValue;
    };
    constexpr std::array<Hyoka, 4> marks{Hyoka::A, Hyoka::B, Hyoka::C, Hyoka::D};
    std::size_t cursor = 0;
    int graded = 0;
    for (std::size_t group = 0; group < marks.size(); ++group) {
        if (group > 0 && graded >= kGradedEnough)
            break;
        if (!startsGroup(cursor))
            break;  // this group and all after it are empty
        const int value = g.ranking[cursor].value;
        int size = 0;
        while (cursor < g.ranking.size() && g.ranking[cursor].value == value) {
            g.hyoka[g.ranking[cursor].runner] = marks[group];
            ++size;
            ++cursor;
        }
        g.groupSizes[group] = size;
        graded += size;
    }
    return g;
}

bool isMiokuri(const Grading& grading, int runnerCount, bool obstacleRace)
{
    const int nA = grading.groupSizes[0];
    const int nB = grading.groupSizes[1];
    return nA > 4 || (nA == 1 && nB > 6) || grading.noFigureCount > 4 || grading.noFigureCount > runnerCount / 2
        || obstacleRace;
}
