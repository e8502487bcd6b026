#pragma once

#include "app/figures/Grading.h"
#include "app/figures/Sirusi.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class CKaisai;
class CRace;
class SirusiTable;
struct RaceEvaluation;

// One runner of a race as the review counts it: what the figures and the user said before the
// race, and what the results and payouts say after it.
struct RunnerOutcome {
    int umaban = 0;
    Hyoka hyoka = Hyoka::None;
    bool top = false;  // tied at the race's highest adjustment value
    Sirusi sirusi = Sirusi::None;
    int tyakujun = 0;  // finishing position; 0 for a runner without one
    bool ran = false;  // started: finished, stopped (中止) or disqualified (失格); a lost bet unless placed
    bool favourite = false;  // popularity 1
    int tansyo = 0;  // win payout per 100 yen, 0 when it paid nothing
    int fukusyo = 0;  // place payout per 100 yen
};

// A pair payout of 馬連 or ワイド, the two horse numbers smaller first.
struct PairPayout {
    int first = 0;
    int second = 0;
    int yen = 0;
};

struct RaceOutcome {
    enum class Picks { None, Miokuri, Played };

    // "all", then "course:中山", "surface:芝", "distance:~1400", "class:…", "month:2026-12".
    QStringList breakdowns;
    QList<RunnerOutcome> runners;
    Picks picks = Picks::None;
    QList<std::pair<int, int>> pairs;  // smaller horse number first
    bool umarenSold = false;
    bool wideSold = false;
    QList<PairPayout> umaren;
    QList<PairPayout> wide;
};

// The outcome of a race of the race card evaluated as the window evaluates it, joined with the
// same race of the results (its finishes and payouts) and the user's marks.
RaceOutcome outcomeOfRace(const CKaisai& kaisai, const CRace& card, const RaceEvaluation& evaluation,
                          const CRace& result, const SirusiTable& sirusi);

// The band of a distance: "~1400", "1401-1800", "1801-2200" or "2201~".
QString distanceBand(int kyori);

// The pairs of a picks text (" 3 - 7 , 3 - 12 , …"), smaller horse number first.
QList<std::pair<int, int>> kaimePairs(const QString& kaime);
