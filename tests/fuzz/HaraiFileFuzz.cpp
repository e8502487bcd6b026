#include "app/data/HaraiFile.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

volatile qsizetype g_sink;

void walk(const CHaraiRecord& record)
{
    for (qsizetype i = 0; i < 7; ++i)
        g_sink = record.GetUmatan(i).size() + record.GetSanrenpuku(i).size() + record.kai().size();
}

}  // namespace

// The whole file through the loader, and the bytes as one record of any length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CHaraiFile file;
    file.LoadHarai(buffer);
    for (const CHaraiRecord& record : file.records())
        walk(record);
    walk(CHaraiRecord::fromRecord(bytes));
    return 0;
}
