#pragma once

#include "app/review/SeasonDays.h"
#include "app/review/SeasonReview.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class SirusiTable;
struct FigureTables;

// A day that could not be counted, and why.
struct SkippedDay {
    QString date;
    QString reason;
};

struct SeasonReading {
    SeasonReview review;
    QList<SkippedDay> skipped;
    QList<QString> counted;  // the dates counted, in order
    bool cancelled = false;
};

// Told after each day: days done and the whole count; false stops the reading.
using SeasonProgress = std::function<bool(int done, int total)>;

// Counts one day: its race card evaluated as the window does, each race joined with the same
// race of the results. The reason the day cannot be counted, or nullopt when it was.
std::optional<QString> readSeasonDay(const SeasonDay& day, const FigureTables& tables, const SirusiTable& sirusi,
                                     SeasonReview& review);

// Every day in order; a day without results or with a damaged archive is skipped and named.
SeasonReading readSeason(const QList<SeasonDay>& days, const FigureTables& tables, const SirusiTable& sirusi,
                         const SeasonProgress& progress = {});
