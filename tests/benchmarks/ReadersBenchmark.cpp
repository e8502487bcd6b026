#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "tools/datagen/HorseBuilder.h"
#include "tools/datagen/RaceCardBuilder.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A full race day: 3 courses of 12 races with 18 runners each, every runner a horse record
// with five past runs.
namespace {

constexpr int kCourses[] = {5, 8, 10};
constexpr int kRaces = 12;
constexpr int kRunners = 18;

QString ketto(int course, int race, int runner)
{
    return QStringLiteral("20%1%2%3")
        .arg(course, 2, 10, QLatin1Char('0'))
        .arg(race, 2, 10, QLatin1Char('0'))
        .arg(runner, 4, 10, QLatin1Char('0'));
}

struct Day {
    QByteArray raceCard;
    QByteArray horses;
};

const Day& fullDay()
{
    static const Day day = [] {
        datagen::RaceCardBuilder card;
        datagen::HorseBuilder horses;
        for (int course : kCourses) {
            card.kaisai(
                {{"year", 2026}, {"monthDay", 1220}, {"jyoCode", course}, {"kai", 5}, {"nichi", 7}, {"youbi", 1}});
            for (int race = 1; race <= kRaces; ++race) {
                card.race({{"raceNum", race},
                           {"hondai", "ステークス"},
                           {"syubetu", 13},
                           {"kyori", 1600},
                           {"track", 11},
                           {"startTime", 1000 + race * 30}});
                for (int runner = 1; runner <= kRunners; ++runner) {
                    const QString number = ketto(course, race, runner);
                    card.entry({{"umaban", runner},
                                {"waku", (runner + 1) / 2},
                                {"ketto", number},
                                {"kinryo", 560},
                                {"jockey", "騎手名"}});
                    horses.horse({{"ketto", number},
                                  {"bamei", "ウマノナマエ"},
                                  {"birthDate", 20220305},
                                  {"titi", "チチウマ"},
                                  {"haha", "ハハウマ"},
                                  {"banusi", "馬主"},
                                  {"tyakukaisu", QJsonArray{1, 2, 3, 4}}});
                    for (int run = 1; run <= 5; ++run)
                        horses.kako({{"year", 2026},
                                     {"monthDay", 1100 - run},
                                     {"jyoCode", course},
                                     {"raceNum", run},
                                     {"hondaiShort", "特別"},
                                     {"kyori", 1600},
                                     {"track", 11},
                                     {"tosu", 16},
                                     {"baba", 1},
                                     {"kinryo", 560},
                                     {"time", 1345},
                                     {"tyakujun", run}});
                }
            }
        }
        return Day{card.bytes(), horses.bytes()};
    }();
    return day;
}

void LoadFullDayFromMemory(benchmark::State& state)
{
    const Day& day = fullDay();
    for (auto _ : state) {
        QBuffer cardBuffer;
        cardBuffer.setData(day.raceCard);
        cardBuffer.open(QIODevice::ReadOnly);
        QBuffer horseBuffer;
        horseBuffer.setData(day.horses);
        horseBuffer.open(QIODevice::ReadOnly);
        CRaceCardFile card;
        CHorseFile horses;
        card.LoadRaceCard(cardBuffer);
        horses.LoadHorses(horseBuffer);
        benchmark::DoNotOptimize(horses.GetHorseCount());
        state.PauseTiming();  // the stores are emptied by the next command, not by the load
        card.Clear();
        horses.Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * (day.raceCard.size() + day.horses.size()));
}
BENCHMARK(LoadFullDayFromMemory)->Unit(benchmark::kMillisecond);

// The files from the Temp folder, as the speed index command reads them.
void LoadFullDayFromFiles(benchmark::State& state)
{
    const Day& day = fullDay();
    QTemporaryDir dir;
    const QString cardPath = QDir(dir.path()).filePath(CRaceCardFile::FileName());
    const QString horsePath = QDir(dir.path()).filePath(CHorseFile::FileName());
    for (const auto& [path, bytes] : {std::pair{cardPath, day.raceCard}, std::pair{horsePath, day.horses}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the day's files");
            return;
        }
    }
    for (auto _ : state) {
        CRaceCardFile card;
        CHorseFile horses;
        card.LoadRaceCard(cardPath);
        horses.LoadHorses(horsePath);
        benchmark::DoNotOptimize(horses.GetHorseCount());
        state.PauseTiming();
        card.Clear();
        horses.Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * (day.raceCard.size() + day.horses.size()));
}
BENCHMARK(LoadFullDayFromFiles)->Unit(benchmark::kMillisecond);

}  // namespace
