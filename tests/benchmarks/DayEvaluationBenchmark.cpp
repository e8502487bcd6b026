// The day report's work on a whole race day as `pertn report` does it after extraction:
// loading the race card and the horse master from the Temp folder, evaluating every race and
// formatting the report. Two days: the demo day of samples/ (549 runners of varied records)
// and the full day of FullDay.h (648 runners, 18 to a race).
#include "benchmarks/FullDay.h"

#include "app/data/ExtractCommandLine.h"
#include "app/data/HorseFile.h"
#include "app/data/RaceCardFile.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/RaceEvaluation.h"
#include "app/output/DayReport.h"
#include "app/shell/DayData.h"
#include "platform/unlha32/Unlha32.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void setupFailed(const char* what)
{
    std::fprintf(stderr, "day evaluation benchmark: %s\n", what);
    std::abort();
}

// A day's two data files in a folder of their own, as extraction leaves them in Temp.
class DayFolder {
public:
    // Fills the folder (given with its '/'); false when it could not.
    using Fill = bool (*)(const QString& folder);

    explicit DayFolder(Fill fill)
    {
        const QString folder = m_dir.path() + QLatin1Char('/');
        if (!fill(folder))
            setupFailed("cannot make the day's files");
        m_raceCard = findDataFile(folder, CRaceCardFile::fileName());
        m_horses = findDataFile(folder, CHorseFile::fileName());
    }

    const QString& raceCard() const { return m_raceCard; }
    const QString& horses() const { return m_horses; }

private:
    QTemporaryDir m_dir;
    QString m_raceCard;
    QString m_horses;
};

// The demo archive, extracted once by the archiver as the command extracts it.
const DayFolder& demoDay()
{
    static const DayFolder day([](const QString& folder) {
        const QString archive = QStringLiteral(PERTN_SOURCE_DIR "/samples/Race/DEN20261219.lzh");
        return unlha32::extract(extractCommandLine(archive, folder)).code == 0;
    });
    return day;
}

const DayFolder& fullDay()
{
    static const DayFolder day([](const QString& folder) {
        const benchday::DayFiles& files = benchday::fullDay();
        return testsupport::writeFile(folder + CRaceCardFile::fileName(), files.raceCard)
            && testsupport::writeFile(folder + CHorseFile::fileName(), files.horses);
    });
    return day;
}

// The shipped tables, as a fresh installation has them.
struct Tables {
    CKijyunTime kijyun;
    CBabaSisu baba;

    Tables()
    {
        QFile kijyunFile(QStringLiteral(PERTN_SOURCE_DIR "/forms/KijyunTime.csv"));
        QFile babaFile(QStringLiteral(PERTN_SOURCE_DIR "/forms/BabaSisu.csv"));
        if (!kijyunFile.open(QIODevice::ReadOnly) || !kijyun.load(kijyunFile) || !babaFile.open(QIODevice::ReadOnly))
            setupFailed("cannot read the shipped tables");
        baba.load(babaFile);
    }
    FigureTables figures() const { return {kijyun, baba}; }
};

const Tables& tables()
{
    static const Tables shipped;
    return shipped;
}

struct LoadedDay {
    CRaceCardFile card;
    CHorseFile horses;

    void load(const DayFolder& day)
    {
        if (!card.LoadRaceCard(day.raceCard()) || !horses.LoadHorses(day.horses()))
            setupFailed("cannot load the day's files");
    }
    void clear()
    {
        card.clear();
        horses.clear();
    }
};

using DayOf = const DayFolder& (*)();

void setDayCounters(benchmark::State& state, const LoadedDay& day)
{
    int races = 0;
    int runners = 0;
    for (const CKaisai& kaisai : day.card.kaisai()) {
        races += static_cast<int>(kaisai.getRaceCount());
        for (const CRace& race : kaisai.races())
            runners += static_cast<int>(race.getEntryCount());
    }
    state.counters["races"] = races;
    state.counters["runners"] = runners;
}

void BM_LoadDay(benchmark::State& state, DayOf dayOf)
{
    const DayFolder& folder = dayOf();
    LoadedDay day;
    for (auto _ : state) {
        day.load(folder);
        benchmark::DoNotOptimize(day.horses.getHorseCount());
        state.PauseTiming();  // the stores are emptied by the next command, not by the load
        day.clear();
        state.ResumeTiming();
    }
}

void BM_EvaluateDay(benchmark::State& state, DayOf dayOf)
{
    const FigureTables figures = tables().figures();
    LoadedDay day;
    day.load(dayOf());
    for (auto _ : state) {
        for (const CKaisai& kaisai : day.card.kaisai()) {
            for (const CRace& race : kaisai.races()) {
                const RaceEvaluation evaluation = EvaluateRace(kaisai, race, day.horses, figures, GradingRule::Report);
                benchmark::DoNotOptimize(evaluation.kaime.constData());
            }
        }
    }
    setDayCounters(state, day);
}

// The report with the evaluation it holds.
void BM_FormatDayReport(benchmark::State& state, DayOf dayOf)
{
    const FigureTables figures = tables().figures();
    LoadedDay day;
    day.load(dayOf());
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray report = makeDayReport(day.card, day.horses, figures);
        bytes = report.size();
        benchmark::DoNotOptimize(report.constData());
    }
    state.counters["report_kB"] = static_cast<double>(bytes) / 1024;
}

// Load, evaluation and report: the share of `pertn report` that the day's size decides.
void loadAndReport(benchmark::State& state, DayOf dayOf)
{
    const DayFolder& folder = dayOf();
    const FigureTables figures = tables().figures();
    LoadedDay day;
    for (auto _ : state) {
        day.load(folder);
        const QByteArray report = makeDayReport(day.card, day.horses, figures);
        benchmark::DoNotOptimize(report.constData());
        state.PauseTiming();
        day.clear();
        state.ResumeTiming();
    }
}

void BM_LoadAndReportDay(benchmark::State& state, DayOf dayOf)
{
    loadAndReport(state, dayOf);
}

// The same once in a process that has run nothing of it before: run it alone, in a fresh
// process each time (docs/performance.md), to see the cold caches, page faults and first calls
// into Qt and iconv that the command pays.
void BM_FirstPassDay(benchmark::State& state, DayOf dayOf)
{
    loadAndReport(state, dayOf);
}

BENCHMARK_CAPTURE(BM_LoadDay, demo, &demoDay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDay, full, &fullDay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EvaluateDay, demo, &demoDay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EvaluateDay, full, &fullDay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormatDayReport, demo, &demoDay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormatDayReport, full, &fullDay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAndReportDay, demo, &demoDay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAndReportDay, full, &fullDay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPassDay, demo, &demoDay)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPassDay, full, &fullDay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
