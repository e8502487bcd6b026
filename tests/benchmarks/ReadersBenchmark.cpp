/*
 * Times the load of a race card and its horse records by two routes, from buffers in memory and
 * from files in a temporary folder. Both take the same bytes from fullDay and fill new stores in
 * each iteration, the race card first, so their difference shows the cost of file access. Clearing
 * the stores is kept off the clock in both.
 */
#include "benchmarks/FullDay.h"

#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Loading the full race day of FullDay.h.
namespace {

using benchday::DayFiles;
using benchday::fullDay;

void LoadFullDayFromMemory(benchmark::State& state)
{
    // Fetched before the loop, so that generating the day is not measured.
    const DayFiles& day = fullDay();
    for (auto _ : state) {
        QBuffer cardBuffer;
        // setData has no effect on an open QBuffer, so it comes before open. New buffers also
        // start each iteration at position 0.
        cardBuffer.setData(day.raceCard);
        cardBuffer.open(QIODevice::ReadOnly);
        QBuffer horseBuffer;
        horseBuffer.setData(day.horses);
        horseBuffer.open(QIODevice::ReadOnly);
        CRaceCardFile card;
        CHorseFile horses;
        card.LoadRaceCard(cardBuffer);
        horses.LoadHorses(horseBuffer);
        benchmark::DoNotOptimize(horses.getHorseCount());
        state.PauseTiming();  // the stores are emptied by the next command, not by the load
        card.clear();
        horses.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * (day.raceCard.size() + day.horses.size()));
}
BENCHMARK(LoadFullDayFromMemory)->Unit(benchmark::kMillisecond);

// The files from the Temp folder, as the speed index command reads them.
void LoadFullDayFromFiles(benchmark::State& state)
{
    const DayFiles& day = fullDay();
    QTemporaryDir dir;
    const QString cardPath = QDir(dir.path()).filePath(CRaceCardFile::fileName());
    const QString horsePath = QDir(dir.path()).filePath(CHorseFile::fileName());
    // Each QFile closes at the end of its pass, which flushes the bytes before the first load
    // reads them.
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
        benchmark::DoNotOptimize(horses.getHorseCount());
        state.PauseTiming();
        card.clear();
        horses.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * (day.raceCard.size() + day.horses.size()));
}
BENCHMARK(LoadFullDayFromFiles)->Unit(benchmark::kMillisecond);

}  // namespace
