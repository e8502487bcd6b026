// Replacing a day report in Temp: writeTextFile as the outputs write it, against QSaveFile,
// whose commit syncs the file to disk before the rename (as the outputs did before).
#include "app/output/TextFile.h"

#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// The size of the demo day's report, in lines of the report's width.
QByteArray reportBytes()
{
    constexpr qsizetype kReportBytes = 108856;
    const QByteArray line
        = "| 1| 1|ABCDEFGHIJKLMNOPQR|55.0|ABCDEF| 75    | 80    | 78    | 81    | 79    |   79 | A  |\r\n";
    QByteArray bytes;
    while (bytes.size() < kReportBytes)
        bytes += line;
    bytes.truncate(kReportBytes);
    return bytes;
}

bool writeSynced(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

void BM_ReplaceReportFile(benchmark::State& state, bool (*write)(const QString&, const QByteArray&))
{
    const QByteArray bytes = reportBytes();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("20261219.txt"));
    if (!write(path, bytes)) {
        state.SkipWithError("cannot write the report");
        return;
    }
    // The mean hides what a sync costs now and then: the slowest replacement is a counter.
    std::chrono::steady_clock::duration slowest{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!write(path, bytes))
            state.SkipWithError("cannot replace the report");
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["slowest_ms"] = std::chrono::duration<double, std::milli>(slowest).count();
}
BENCHMARK_CAPTURE(BM_ReplaceReportFile, writeTextFile, &writeTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplaceReportFile, QSaveFileSynced, &writeSynced)->Unit(benchmark::kMillisecond);

}  // namespace
