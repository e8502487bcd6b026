/*
 * Sets what was evaluated for a race against how it ended. outcomeOfRace walks the card and the
 * evaluation side by side, finds each runner's result by its horse number, adds the win and place
 * payouts, and gathers the picked pairs with the pair payouts. Pairs from the picks' text and from
 * the payout entries both have the smaller number first, so the two can be compared directly. The
 * breakdowns name the groups the race belongs to.
 */
#include "app/review/RaceOutcome.h"

#include "app/data/CodeTables.h"
#include "app/data/Kaisai.h"
#include "app/data/Race.h"
#include "app/data/TextToInt.h"
#include "app/figures/RaceEvaluation.h"
#include "app/figures/RaceHeader.h"
#include "app/figures/SirusiTable.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Fixed positions of the payout entries (the results file's layout).
constexpr qsizetype kNumberWidth = 2;
constexpr qsizetype kSinglePayoutWidth = 7;
constexpr qsizetype kPairPayoutWidth = 8;

int numberAt(const QString& entry, qsizetype offset, qsizetype width)
{
    // mid() cuts to what is there, so a short entry gives a shorter or empty text and no access
    // past its end.
    return textToInt(QStringView(entry).mid(offset, width));
}

// The win or place payout on a horse number: the sum of its entries (a dead heat pays each).
int singlePayout(const QStringList& entries, int umaban)
{
    int yen = 0;
    for (const QString& entry : entries) {
        if (numberAt(entry, 0, kNumberWidth) == umaban)
            yen += numberAt(entry, kNumberWidth, kSinglePayoutWidth);
    }
    return yen;
}

QList<PairPayout> pairPayouts(const QStringList& entries)
{
    QList<PairPayout> payouts;
    for (const QString& entry : entries) {
        const int a = numberAt(entry, 0, kNumberWidth);
        const int b = numberAt(entry, kNumberWidth, kNumberWidth);
        // The numbers are characters 0-1 and 2-3, the yen 4-11: "070300001230" becomes 3, 7 and
        // 1230.
        payouts.append({std::min(a, b), std::max(a, b), numberAt(entry, 2 * kNumberWidth, kPairPayoutWidth)});
    }
    return payouts;
}

// 中止 (4) and 失格 (5): the runner started, so its bets were lost, not refunded as a scratched
// runner's are.
bool startedWithoutPlace(int ijyo)
{
    return ijyo == 4 || ijyo == 5;
}

const CSeisekiEntry* resultOf(const CRace& result, int umaban)
{
    for (const CSeisekiEntry& entry : result.results()) {
        // An entry with a blank number is passed over before the conversion, so it cannot match
        // whatever number blank text turns into.
        if (!entry.umaban().trimmed().isEmpty() && textToInt(QStringView(entry.umaban())) == umaban)
            return &entry;
    }
    return nullptr;
}

QString monthOf(const CKaisai& kaisai)
{
    return kaisai.year() + QLatin1Char('-') + kaisai.monthDay().left(2);
}

}  // namespace

// The upper bounds belong to their band: 1400 is "~1400" and 1401 is "1401-1800".
QString distanceBand(int kyori)
{
    if (kyori <= 1400)
        return QStringLiteral("~1400");
    if (kyori <= 1800)
        return QStringLiteral("1401-1800");
    if (kyori <= 2200)
        return QStringLiteral("1801-2200");
    return QStringLiteral("2201~");
}

QList<std::pair<int, int>> kaimePairs(const QString& kaime)
{
    // One space before the hyphen is required, spaces after it are optional: "7 - 3" gives (3, 7)
    // and "7 -12" gives (7, 12), while "7-12" is passed over.
    static const QRegularExpression pair(QStringLiteral("(\\d+) - *(\\d+)"));
    QList<std::pair<int, int>> pairs;
    for (const QRegularExpressionMatch& match : pair.globalMatch(kaime)) {
        const int a = match.captured(1).toInt();
        const int b = match.captured(2).toInt();
        pairs.append({std::min(a, b), std::max(a, b)});
    }
    return pairs;
}

RaceOutcome outcomeOfRace(const CKaisai& kaisai, const CRace& card, const RaceEvaluation& evaluation,
                          const CRace& result, const SirusiTable& sirusi)
{
    RaceOutcome outcome;
    outcome.breakdowns = {QStringLiteral("all"),
                          QStringLiteral("course:") + CodeTables::GetJyoName(kaisai.jyoCode()),
                          QStringLiteral("surface:")
                              + (CodeTables::IsDirt(card.track()) ? QStringLiteral("ﾀﾞｰﾄ") : QStringLiteral("芝")),
                          QStringLiteral("distance:") + distanceBand(card.kyori()),
                          QStringLiteral("class:") + jyokenNameOf(card),
                          QStringLiteral("month:") + monthOf(kaisai)};

    // Stays empty when no runner has a tyosei, and then no runner is top; runners sharing the
    // highest value are all top.
    std::optional<int> highest;
    for (const RunnerEvaluation& runner : evaluation.runners) {
        if (runner.tyosei && (!highest || *runner.tyosei > *highest))
            highest = runner.tyosei;
    }
    // Entry i and evaluation i are taken as the same runner, so both must be in the same order;
    // the loop ends with the shorter one.
    for (qsizetype i = 0; i < card.getEntryCount() && i < evaluation.runners.size(); ++i) {
        const CRaceEntry& entry = card.getEntry(i);
        const RunnerEvaluation& evaluated = evaluation.runners.at(i);
        RunnerOutcome runner;
        runner.umaban = textToInt(QStringView(entry.umaban()));
        runner.hyoka = evaluated.hyoka;
        runner.top = highest && evaluated.tyosei == highest;
        runner.sirusi = sirusi.get(SirusiTable::key(kaisai, card.raceNum(), entry.umaban(), entry.ketto()));
        // Without a result entry the place, ran and favourite keep their defaults; the payouts
        // below are looked up regardless.
        if (const CSeisekiEntry* finish = resultOf(result, runner.umaban)) {
            runner.tyakujun = std::max(0, textToInt(QStringView(finish->tyakujun())));
            // A place of 0 alone does not mean the runner stayed out: codes 4 and 5 still count as
            // having run.
            runner.ran = runner.tyakujun >= 1 || startedWithoutPlace(finish->ijyo());
            runner.favourite = textToInt(QStringView(finish->ninki())) == 1;
        }
        runner.tansyo = singlePayout(result.tansyo(), runner.umaban);
        runner.fukusyo = singlePayout(result.fukusyo(), runner.umaban);
        outcome.runners.append(runner);
    }

    // Miokuri goes before a text of picks, and such a race gets no pairs either; with neither,
    // picks keeps its default.
    if (evaluation.miokuri)
        outcome.picks = RaceOutcome::Picks::Miokuri;
    else if (!evaluation.kaime.isEmpty())
        outcome.picks = RaceOutcome::Picks::Played;
    outcome.pairs = kaimePairs(evaluation.miokuri ? QString() : evaluation.kaime);
    outcome.umaren = pairPayouts(result.umaren());
    outcome.wide = pairPayouts(result.wide());
    // Derived from the payouts: a result without entries for a bet counts as that bet not sold.
    outcome.umarenSold = !outcome.umaren.isEmpty();
    outcome.wideSold = !outcome.wide.isEmpty();
    return outcome;
}
