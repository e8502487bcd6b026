/*
 * Adds up race outcomes into one section per breakdown and hands the sections back in display
 * order. A race goes to each breakdown it names, and there each runner is tested against each
 * group, so one runner can count under a grade, a mark, top and favourite at once. Tallies hold
 * raw counts and yen sums; returnPercent turns them into percentages only on output.
 */
#include "app/review/SeasonReview.h"

#include <algorithm>

namespace {

const QStringList kCategories{QStringLiteral("all"),      QStringLiteral("course"), QStringLiteral("surface"),
                              QStringLiteral("distance"), QStringLiteral("class"),  QStringLiteral("month")};
const QStringList kSurfaces{QStringLiteral("芝"), QStringLiteral("ﾀﾞｰﾄ")};
const QStringList kBands{QStringLiteral("~1400"), QStringLiteral("1401-1800"), QStringLiteral("1801-2200"),
                         QStringLiteral("2201~")};

// -1 matches no group in add, so a runner without a grade stays out of the grade tallies but can
// still count elsewhere.
int gradeIndex(Hyoka hyoka)
{
    switch (hyoka) {
    case Hyoka::A:
        return 0;
    case Hyoka::B:
        return 1;
    case Hyoka::C:
        return 2;
    case Hyoka::D:
        return 3;
    case Hyoka::Question:
        return 4;
    case Hyoka::None:
        break;
    }
    return -1;
}

int markIndex(Sirusi sirusi)
{
    const auto found = std::find(kSirusiMarks.begin(), kSirusiMarks.end(), sirusi);
    return found == kSirusiMarks.end() ? -1 : int(found - kSirusiMarks.begin());
}

// Adds one race's runners of a group: counts, then the race once when any was counted.
template <typename InGroup> void addRunners(RunnerTally& tally, const RaceOutcome& race, InGroup inGroup)
{
    bool any = false;
    for (const RunnerOutcome& runner : race.runners) {
        if (!runner.ran || !inGroup(runner))
            continue;  // a runner that did not run is no bet
        any = true;
        ++tally.runners;
        // A starter without a finish has tyakujun 0, which would pass the <= 2 and <= 3 tests
        // below.
        const bool placed = runner.tyakujun >= 1;
        tally.wins += placed && runner.tyakujun == 1;
        tally.top2 += placed && runner.tyakujun <= 2;
        tally.top3 += placed && runner.tyakujun <= 3;
        tally.tansyo += runner.tansyo;
        tally.fukusyo += runner.fukusyo;
    }
    // Adds one at most, however many of the race's runners are in the group, so races can be lower
    // than runners.
    tally.races += any;
}

// Both sides hold the smaller horse number first, so a plain comparison finds the pair. Entries of
// the same pair are summed; without one the result is 0, which addPicks counts as a miss.
int payoutOn(const QList<PairPayout>& payouts, const std::pair<int, int>& pair)
{
    int yen = 0;
    for (const PairPayout& payout : payouts) {
        if (payout.first == pair.first && payout.second == pair.second)
            yen += payout.yen;
    }
    return yen;
}

bool ran(const RaceOutcome& race, int umaban)
{
    return std::any_of(race.runners.begin(), race.runners.end(),
                       [umaban](const RunnerOutcome& r) { return r.umaban == umaban && r.ran; });
}

void addPicks(PicksTally& tally, const RaceOutcome& race)
{
    if (race.picks == RaceOutcome::Picks::Miokuri)
        ++tally.passes;
    if (race.picks != RaceOutcome::Picks::Played)
        return;
    ++tally.played;
    for (const std::pair<int, int>& pair : race.pairs) {
        // A horse number absent from the runners is treated like one that did not run. The race
        // stays in played even if all its pairs drop out here.
        if (!ran(race, pair.first) || !ran(race, pair.second))
            continue;  // refunded
        ++tally.pairs;
        // Bets are counted per pool so that an unsold one does not lower its return: two pairs
        // with only ワイド sold give pairs 2, wideBets 2, umarenBets 0.
        if (race.umarenSold) {
            ++tally.umarenBets;
            const int yen = payoutOn(race.umaren, pair);
            tally.umarenHits += yen > 0;
            tally.umaren += yen;
        }
        if (race.wideSold) {
            ++tally.wideBets;
            const int yen = payoutOn(race.wide, pair);
            tally.wideHits += yen > 0;
            tally.wide += yen;
        }
    }
}

// Where a breakdown stands among the others: its category, then its rank within it.
std::pair<int, int> orderOf(const QString& breakdown, int metAt)
{
    // "distance:1401-1800" becomes {3, 1}. "all" has no colon and takes category 0; courses and
    // classes keep the order in which they were first met. A surface or distance outside the lists
    // gets -1 and sorts before the listed ones.
    const qsizetype colon = breakdown.indexOf(QLatin1Char(':'));
    const QString category = colon < 0 ? breakdown : breakdown.left(colon);
    const QString value = breakdown.mid(colon + 1);
    const int rank = int(kCategories.indexOf(category));
    if (category == QLatin1String("surface"))
        return {rank, int(kSurfaces.indexOf(value))};
    if (category == QLatin1String("distance"))
        return {rank, int(kBands.indexOf(value))};
    return {rank, metAt};
}

}  // namespace

// m_index holds positions in m_sections, which stay valid while sections are only appended. The
// returned reference may not survive the next append, so finish with it before asking for another
// section.
ReviewSection& SeasonReview::sectionOf(const QString& breakdown)
{
    const auto found = m_index.constFind(breakdown);
    if (found != m_index.constEnd())
        return m_sections[*found];
    m_index.insert(breakdown, m_sections.size());
    ReviewSection section;
    section.breakdown = breakdown;
    m_sections.append(section);
    return m_sections.last();
}

void SeasonReview::add(const RaceOutcome& race)
{
    ++m_races;
    for (const QString& breakdown : race.breakdowns) {
        ReviewSection& section = sectionOf(breakdown);
        for (int g = 0; g < int(section.grades.size()); ++g)
            addRunners(section.grades[std::size_t(g)], race,
                       [g](const RunnerOutcome& r) { return gradeIndex(r.hyoka) == g; });
        addRunners(section.top, race, [](const RunnerOutcome& r) { return r.top; });
        for (int m = 0; m < int(section.marks.size()); ++m)
            addRunners(section.marks[std::size_t(m)], race,
                       [m](const RunnerOutcome& r) { return markIndex(r.sirusi) == m; });
        addRunners(section.favourite, race, [](const RunnerOutcome& r) { return r.favourite; });
        addPicks(section.picks, race);
    }
}

QList<ReviewSection> SeasonReview::sections() const
{
    // Positions are sorted, not the sections, which leaves m_sections in the order m_index relies
    // on. Months tie on rank 0 and fall through to the text comparison, where "month:2026-02"
    // precedes "month:2026-12".
    QList<std::pair<std::pair<int, int>, qsizetype>> order;
    for (qsizetype k = 0; k < m_sections.size(); ++k) {
        const QString& breakdown = m_sections[k].breakdown;
        std::pair<int, int> place = orderOf(breakdown, int(k));
        if (breakdown.startsWith(QLatin1String("month:")))
            place.second = 0;  // months sort by their text below
        order.append({place, k});
    }
    std::stable_sort(order.begin(), order.end(), [this](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return m_sections[a.second].breakdown < m_sections[b.second].breakdown;
    });
    QList<ReviewSection> sorted;
    for (const auto& entry : order)
        sorted.append(m_sections[entry.second]);
    return sorted;
}

ReviewSection SeasonReview::section(const QString& breakdown) const
{
    const auto found = m_index.constFind(breakdown);
    if (found != m_index.constEnd())
        return m_sections[*found];
    // A breakdown not met so far gives an empty section under its name, without storing it.
    ReviewSection empty;
    empty.breakdown = breakdown;
    return empty;
}

// 1250 yen on 8 bets is 156.25: (25000 + 8) / 16 = 1563 tenths, shown as 156.3. Without bets the
// text is empty, which callers show as a dash or an empty cell.
QString returnPercent(qint64 yen, int bets)
{
    if (bets <= 0)
        return {};
    // yen ÷ (100 × bets) × 100 = yen ÷ bets percent; in tenths, rounded half up.
    const qint64 tenths = (yen * 20 + bets) / (2 * qint64(bets));
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}
