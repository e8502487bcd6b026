/*
 * Feeds arbitrary bytes to the horse file loader and to the parser of a single record, then reads
 * fields of the results. The single record's ketto is also looked up in the loaded file, and a
 * horse found there is walked too.
 */
#include "app/data/HorseFile.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

// Volatile, so the compiler must keep the stores.
volatile qsizetype g_sink;

void walk(const CHorse& horse)
{
    g_sink = horse.bamei().size() + horse.birthDate().size() + horse.tyakukaisu().size() + horse.banusi().size();
    for (const CKakoRace& kako : horse.kakoRaces())
        g_sink = kako.year().size() + kako.hondaiShort().size() + kako.time().size() + kako.tyakujun().size();
}

}  // namespace

// The whole file through the loader, and the bytes as one record of any length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CHorseFile file;
    file.LoadHorses(buffer);
    const CHorse record = CHorse::fromRecord(bytes);
    walk(record);
    if (const CHorse* horse = file.FindHorse(record.ketto()))
        walk(*horse);
    return 0;
}
