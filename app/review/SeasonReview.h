#pragma once

#include "app/review/RaceOutcome.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>

// The runners of one group (a grade, a mark, the favourite …) over a season: each counted
// runner is a 100-yen win bet and a 100-yen place bet.
struct RunnerTally {
    int races = 0;  // races with a counted runner of the group
    int runners = 0;
    int wins = 0;
    int top2 = 0;
    int top3 = 0;
    qint64 tansyo = 0;  // win payouts, yen
    qint64 fukusyo = 0;  // place payouts, yen
};

// The picks over a season: every pair 100 yen as 馬連 and 100 yen as ワイド.
struct PicksTally {
    int played = 0;
    int passes = 0;
    int pairs = 0;  // pairs bought (a pair with a runner that did not run is refunded)
    int umarenBets = 0;  // pairs of races where 馬連 was sold
    int umarenHits = 0;
    qint64 umaren = 0;  // yen
    int wideBets = 0;
    int wideHits = 0;
    qint64 wide = 0;
};

// Every group of one breakdown ("all", "course:中山", …).
struct ReviewSection {
    QString breakdown;
    std::array<RunnerTally, 5> grades;  // Ａ Ｂ Ｃ Ｄ ？
    RunnerTally top;
    std::array<RunnerTally, 6> marks;  // ◎ ○ ▲ △ ☆ ×, the order of kSirusiMarks
    RunnerTally favourite;
    PicksTally picks;
};

// The season's counts per breakdown, race by race.
class SeasonReview {
public:
    void add(const RaceOutcome& race);

    int raceCount() const { return m_races; }
    // "all" first, then the courses and classes in the order met, 芝 before ﾀﾞｰﾄ, the distance
    // bands from the shortest, the months in order.
    QList<ReviewSection> sections() const;
    // The section of a breakdown, an empty one when no race had it.
    ReviewSection section(const QString& breakdown) const;

private:
    ReviewSection& sectionOf(const QString& breakdown);

    QList<ReviewSection> m_sections;  // in the order met
    QHash<QString, qsizetype> m_index;
    int m_races = 0;
};

// A return as a percentage with one decimal, payout yen ÷ (100 × bets) × 100 rounded half up;
// empty for no bets.
QString returnPercent(qint64 yen, int bets);
