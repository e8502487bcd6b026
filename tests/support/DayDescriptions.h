#pragma once

#include <QJsonObject>
#include <QList>

namespace testsupport {

// Small day descriptions for the data file generator: a meeting day of one race at 中山 (06).
// Dates are given as the generator takes them: a number is zero-padded, a text stands as it is.

// A race card of two runners, each with one past run, and their horse records.
QJsonObject raceCardDay(const QJsonValue& year, const QJsonValue& monthDay);
// Results of one race with three finishers, and its payouts.
QJsonObject resultsDay(const QJsonValue& year, const QJsonValue& monthDay);

// Results of runs of records in the order given, each of one course on one day of 2026, its
// races 1600 m on turf (1600万下) with three finishers.
struct ResultsRun {
    int jyoCode;
    int monthDay;
    QList<int> races;
};
QJsonObject resultsRuns(const QList<ResultsRun>& runs);

}  // namespace testsupport
