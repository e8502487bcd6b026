/*
 * Builds QJsonObject descriptions of race days from fixed values, so that a caller chooses little
 * more than dates, courses and race numbers. Two shapes come out: a race card, with the meetings
 * and the horse records side by side, and results, a single list of meetings. Both builders of
 * results take their races from one helper, which derives the finishing times from a base figure.
 */
#include "support/DayDescriptions.h"

#include <QJsonArray>

namespace testsupport {

// Both dates go into the meeting as the QJsonValue they came in, so a number stays a number and a
// text a text.
QJsonObject raceCardDay(const QJsonValue& year, const QJsonValue& monthDay)
{
    const QJsonObject kako{{"year", 2026},  {"monthDay", 1129}, {"jyoCode", 5}, {"raceNum", 11},
                           {"kyori", 1600}, {"track", 11},      {"time", 1335}, {"tyakujun", 3}};
    QJsonArray entries;
    QJsonArray horses;
    for (int umaban : {1, 2}) {
        // umaban 1 gives "2022105001". The same text goes into the entry and the horse record, and
        // it is what ties the two together.
        const QString ketto = QStringLiteral("202210500%1").arg(umaban);
        entries.append(
            QJsonObject{{"umaban", umaban}, {"waku", umaban}, {"ketto", ketto}, {"kinryo", 550}, {"jockey", "騎手"}});
        horses.append(QJsonObject{{"ketto", ketto}, {"bamei", "ウマ"}, {"kakoRaces", QJsonArray{kako}}});
    }
    const QJsonObject race{{"raceNum", 1}, {"kyori", 1600}, {"track", 11}, {"entries", entries}};
    const QJsonObject kaisai{{"year", year}, {"monthDay", monthDay},     {"jyoCode", 6}, {"kai", 5}, {"nichi", 7},
                             {"youbi", 1},   {"races", QJsonArray{race}}};
    return {{"raceCard", QJsonArray{kaisai}}, {"horses", horses}};
}

namespace {

// The base is a time no runner gets, because the place is added to it: 1334 gives 1335, 1336 and
// 1337.
QJsonObject resultsRace(int raceNum, int fastest)
{
    QJsonArray results;
    for (int place : {1, 2, 3})
        results.append(QJsonObject{{"umaban", place}, {"tyakujun", place}, {"time", fastest + place}});
    // The umatan row starts with 1 and 2, the umaban of the first two finishers above, so a change
    // of the finishing order has to change it too.
    return {{"raceNum", raceNum}, {"syubetu", 14}, {"jyoken", QJsonArray{16, 16, 16, 0, 0}},
            {"kigo", "A0 "},      {"kyori", 1600}, {"track", 17},
            {"baba", 1},          {"tenko", 1},    {"umatan", QJsonArray{QJsonArray{1, 2, 980, 1}}},
            {"results", results}};
}

}  // namespace

QJsonObject resultsDay(const QJsonValue& year, const QJsonValue& monthDay)
{
    const QJsonObject kaisai{{"year", year}, {"monthDay", monthDay}, {"jyoCode", 6},
                             {"kai", 5},     {"nichi", 7},           {"races", QJsonArray{resultsRace(1, 1334)}}};
    return {{"results", QJsonArray{kaisai}}};
}

QJsonObject resultsRuns(const QList<ResultsRun>& runs)
{
    QJsonArray kaisai;
    for (const ResultsRun& run : runs) {
        QJsonArray races;
        // Race 11 gets the base 1341, so its winner has the time 1342.
        for (int raceNum : run.races)
            races.append(resultsRace(raceNum, 1330 + raceNum));  // a figure of its own for each race
        kaisai.append(QJsonObject{{"year", 2026},
                                  {"monthDay", run.monthDay},
                                  {"jyoCode", run.jyoCode},
                                  {"kai", 5},
                                  {"nichi", 7},
                                  {"races", races}});
    }
    return {{"results", kaisai}};
}

}  // namespace testsupport
