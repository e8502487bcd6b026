// Extraction of a race day's archive as the speed index command gets it: a race card and a
// horse master of a few hundred kB each, compressed by jlha (-lh5-, header level 2).
#include "platform/sjis/Sjis.h"
#include "platform/unlha32/LhaArchiveReader.h"
#include "platform/unlha32/Unlha32.h"
#include "support/LhaArchives.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Eight names, the bound of the random.bounded(8) draw in records(): a shorter list would be read
// past its end, a longer one would leave names undrawn.
constexpr std::array<const char16_t*, 8> kNames{u"ミナモノカゼドリー", u"ホシノツバサ",       u"アサギリノミコト",
                                                u"ハルカゼユ",         u"ツキヨノワルツバル", u"コガネノサキガケル",
                                                u"冬至特別",           u"師走ステークス"};

// Fixed-length records of digits and CP932 names, as the data files hold them.
QByteArray records(int count, int digits, QRandomGenerator& random)
{
    QByteArray bytes;
    for (int r = 0; r < count; ++r) {
        // Fourteen fixed digits and a two-digit number running from 01 to 18 and round again, 16
        // bytes in all; the loop below adds groups of four random digits. For digits = 800 that is
        // 196 groups, exactly 800 bytes.
        QByteArray record = QByteArray("20040612050301") + QByteArray::number(r % 18 + 1).rightJustified(2, '0');
        while (record.size() < digits)
            record += QByteArray::number(random.bounded(10000)).rightJustified(4, '0');
        // leftJustified pads but does not shorten, so the cut is what holds the field to 36 bytes.
        // With the CR LF below, a card record comes to 800 + 36 + 2 = 838 bytes and a horse record
        // to 638.
        record += sjis::cutBytes(
            sjis::fromUnicode(QString::fromUtf16(kNames[random.bounded(8)])).leftJustified(36, ' '), 36);
        bytes += record + "\r\n";
    }
    return bytes;
}

struct RaceDay {
    QTemporaryDir dir;
    QString archive;
    QByteArray archiveBytes;
    qint64 extractedBytes = 0;

    RaceDay()
    {
        // The fixed seed gives the same bytes in every run, so timings can be compared. Both
        // record sets draw from this one generator in list order: changing the card's count or
        // length changes the horses' digits too.
        QRandomGenerator random(20040612);
        const std::array<std::pair<const char*, QByteArray>, 3> files{{
            {"JRACDEN1.DAT", records(500, 800, random)},
            {"JRACUMAJ.DAT", records(800, 600, random)},
            {"README.TXT", QByteArray("JRA-VAN 2004-06-12\r\n")},
        }};
        QStringList names;
        for (const auto& [name, bytes] : files) {
            testsupport::writeFile(dir.filePath(QString::fromLatin1(name)), bytes);
            names << QString::fromLatin1(name);
            extractedBytes += bytes.size();
        }
        archive = dir.filePath(QStringLiteral("race-day.lzh"));
        // The archiver reads the members from the folder, so they are all written before this
        // call.
        testsupport::makeLhaArchive(archive, dir.path(), names, QStringLiteral("2o5y"));
        archiveBytes = testsupport::readFile(archive);
    }
};

const RaceDay& raceDay()
{
    // Built at the first call, which both benchmarks make before their timed loops, and shared by
    // them; its temporary folder stays until the process ends.
    static const RaceDay day;
    return day;
}

void BM_ExtractRaceDayArchive(benchmark::State& state)
{
    const RaceDay& day = raceDay();
    QTemporaryDir target;
    // One target folder serves all iterations, so from the second one on the files of the one
    // before are already there.
    const QString command = testsupport::extractCommand(day.archive, target.path() + QLatin1Char('/'));
    for (auto _ : state) {
        const unlha32::Extraction result = unlha32::extract(command);
        if (result.code != 0)
            state.SkipWithError("extraction failed");
    }
    // Throughput counts the unpacked bytes, not the archive's, here and in the in-memory
    // benchmark, so the two rates compare directly.
    state.SetBytesProcessed(state.iterations() * day.extractedBytes);
    state.counters["archive_kB"] = static_cast<double>(day.archiveBytes.size()) / 1024;
    state.counters["files_kB"] = static_cast<double>(day.extractedBytes) / 1024;
}
BENCHMARK(BM_ExtractRaceDayArchive)->Unit(benchmark::kMillisecond);

// The same archive decoded and checked in memory: liblhasa's share, its decoder and its CRC.
void BM_DecodeRaceDayArchive(benchmark::State& state)
{
    const RaceDay& day = raceDay();
    for (auto _ : state) {
        // The copy shares its data with the const original and gives QBuffer the non-const array
        // it asks for; the new device starts again at the first member.
        QByteArray bytes = day.archiveBytes;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        unlha32::LhaArchiveReader reader(device);
        while (reader.next() == unlha32::LhaArchiveReader::Next::Member) {
            if (reader.read([](QByteArrayView chunk) {
                    benchmark::DoNotOptimize(chunk.data());
                    return true;
                })
                != unlha32::LhaArchiveReader::Data::Ok)
                state.SkipWithError("decoding failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * day.extractedBytes);
}
BENCHMARK(BM_DecodeRaceDayArchive)->Unit(benchmark::kMillisecond);

}  // namespace
