/*
 * Builds a made-up race day as JSON, has the data file generator write it to a temporary folder
 * and keeps the two resulting files in memory. Nested loops over course, race and runner add an
 * entry to the race card and a horse record under the same ketto number, which is what joins the
 * two files. Nothing is random, so the description is the same in every run. fullDay() does the
 * generating once per process and hands out the same bytes afterwards.
 */
#include "benchmarks/FullDay.h"

#include "tools/datagen/DayWriter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace benchday {
namespace {

constexpr std::array<int, 3> kCourses{5, 8, 10};  // 東京 and 京都 have a 1600 m standard time, 小倉 none
constexpr int kRaces = 12;
constexpr int kRunners = 18;
// Newest first and all earlier than the day itself, 1220 of the same year. kakoRaces() makes five
// runs and indexes this list by run - 1, so it needs five dates.
constexpr std::array<int, 5> kKakoMonthDays{1129, 1115, 1101, 1018, 1004};

QString ketto(int course, int race, int runner)
{
    // Fixed widths make ten digits that no two runners of the day share: course 5, race 3, runner
    // 7 gives 2005030007.
    return QStringLiteral("20%1%2%3")
        .arg(course, 2, 10, QLatin1Char('0'))
        .arg(race, 2, 10, QLatin1Char('0'))
        .arg(runner, 4, 10, QLatin1Char('0'));
}

// Times spread over three seconds, so that a race has ties and a ranking to sort.
int kakoTime(int race, int runner, int run)
{
    // The result lies between 1325 and 1354. Within one run of a race the 18 runners all differ,
    // since 7 and 30 have no common factor; ties arise between runs: in race 1, runner 6 in run 1
    // and runner 1 in run 2 both get 1345.
    return 1325 + (runner * 7 + run * 5 + race * 3) % 30;
}

QJsonArray kakoRaces(int course, int race, int runner)
{
    QJsonArray runs;
    for (int run = 1; run <= 5; ++run)
        runs.append(QJsonObject{{"year", 2026},
                                {"monthDay", kKakoMonthDays[run - 1]},
                                {"jyoCode", course},
                                {"raceNum", run},
                                {"hondaiShort", "特別"},
                                {"kyori", 1600},
                                {"track", 11},
                                {"tosu", 16},
                                {"baba", 1},
                                {"kinryo", 560},
                                {"time", kakoTime(race, runner, run)},
                                {"tyakujun", run}});
    return runs;
}

}  // namespace

QJsonObject fullDayDescription()
{
    QJsonArray kaisaiList;
    // Gathers the horses of all three courses, 3 × 12 × 18 = 648 records, whereas the races and
    // entries start empty for each course and race.
    QJsonArray horses;
    for (int course : kCourses) {
        QJsonArray races;
        for (int race = 1; race <= kRaces; ++race) {
            QJsonArray entries;
            for (int runner = 1; runner <= kRunners; ++runner) {
                const QString number = ketto(course, race, runner);
                entries.append(QJsonObject{{"umaban", runner},
                                           {"waku", (runner + 1) / 2},
                                           {"ketto", number},
                                           {"kinryo", 560},
                                           {"jockey", "騎手名"}});
                horses.append(QJsonObject{{"ketto", number},
                                          {"bamei", "ウマノナマエ"},
                                          {"birthDate", 20220305},
                                          {"titi", "チチウマ"},
                                          {"haha", "ハハウマ"},
                                          {"banusi", "馬主"},
                                          {"tyakukaisu", QJsonArray{1, 2, 3, 4}},
                                          {"kakoRaces", kakoRaces(course, race, runner)}});
            }
            // Appended after the runner loop because the JSON object takes the entries by value:
            // runners added later would not reach it.
            races.append(QJsonObject{{"raceNum", race},
                                     {"hondai", "ステークス"},
                                     {"syubetu", 13},
                                     {"kyori", 1600},
                                     {"track", 11},
                                     {"startTime", 1000 + race * 30},
                                     {"entries", entries}});
        }
        kaisaiList.append(QJsonObject{{"year", 2026},
                                      {"monthDay", 1220},
                                      {"jyoCode", course},
                                      {"kai", 5},
                                      {"nichi", 7},
                                      {"youbi", 1},
                                      {"races", races}});
    }
    return {{"raceCard", kaisaiList}, {"horses", horses}};
}

const DayFiles& fullDay()
{
    static const DayFiles day = [] {
        // The folder is deleted when this lambda returns, so both files are read into memory
        // before that.
        QTemporaryDir dir;
        const QString error = datagen::writeDay(fullDayDescription(), dir.path());
        // An empty string means success. Otherwise the process stops here, before a benchmark can
        // time an incomplete day.
        if (!error.isEmpty()) {
            std::fprintf(stderr, "the full day: %s\n", qPrintable(error));
            std::abort();
        }
        const auto read = [&](const char* name) {
            QFile file(QDir(dir.path()).filePath(QLatin1String(name)));
            // A file that cannot be opened yields an empty array.
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        return DayFiles{read("JRACDEN1.DAT"), read("JRACUMAJ.DAT")};
    }();
    return day;
}

}  // namespace benchday
