/*
 * Loads arbitrary bytes as a race card file and visits each race of each kaisai, then parses the
 * same bytes as one race. Both ways end in walk(), which reads the race's fields and its entries.
 */
#include "app/data/RaceCardFile.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

volatile qsizetype g_sink;

void walk(const CRace& race)
{
    g_sink = race.hondai().size() + race.kaiji().size() + race.kigo().size() + race.startTime().size();
    for (const CRaceEntry& entry : race.entries())
        g_sink = entry.umaban().size() + entry.ketto().size() + entry.jockey().size() + entry.kinryo();
}

}  // namespace

// The whole file through the loader, and the bytes as one record of any length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CRaceCardFile file;
    file.LoadRaceCard(buffer);
    // Races are asked for from 0 to getRaceCount() - 1: with 12 races, 0 to 11.
    for (const CKaisai& kaisai : file.kaisai()) {
        for (qsizetype n = 0; n < kaisai.getRaceCount(); ++n)
            walk(kaisai.GetRaceByNumber(n));
    }
    walk(CRace::fromRaceCardRecord(bytes));
    return 0;
}
