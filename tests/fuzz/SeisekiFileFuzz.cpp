/*
 * Loads arbitrary bytes as a results file and walks each race it yields, then does the same with
 * one race parsed straight from the bytes. The walk sums sizes and numbers into a volatile, which
 * keeps the reads from being optimized away.
 */
#include "app/data/SeisekiFile.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

volatile qsizetype g_sink;

void walk(const CRace& race)
{
    // Top3Time may hold no value, which counts as 0 here.
    g_sink = race.hondai().size() + race.Top3Time().value_or(0) + race.baba() + race.tenko();
    // The same eight indexes go to each getter, however many items the race holds.
    for (qsizetype i = 0; i < 8; ++i)
        g_sink = race.GetTansyo(i).size() + race.GetFukusyo(i).size() + race.GetWakuren(i).size()
            + race.GetUmaren(i).size() + race.GetWide(i).size();
    for (const CSeisekiEntry& entry : race.results())
        g_sink = entry.bamei().size() + entry.time().size() + entry.tyakujun().size() + entry.agari().size();
}

}  // namespace

// The whole file through the loader, and the bytes as one record of any length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CSeisekiFile file;
    file.LoadSeiseki(buffer);
    for (const CKaisai& kaisai : file.kaisai()) {
        for (const CRace& race : kaisai.races())
            walk(race);
    }
    walk(CRace::fromSeisekiRecord(bytes));
    return 0;
}
