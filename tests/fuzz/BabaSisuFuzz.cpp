#include "app/figures/BabaSisu.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

CBabaSisu load(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CBabaSisu table;
    table.load(buffer);
    return table;
}

QByteArray save(const CBabaSisu& table)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!table.save(buffer))
        std::abort();
    return buffer.data();
}

}  // namespace

// Any bytes as the track index table: what it loads, saved and loaded again, is what it loaded,
// and the second save writes the very bytes of the first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CBabaSisu table = load(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray saved = save(table);
    const CBabaSisu reloaded = load(saved);
    if (reloaded.entries() != table.entries() || save(reloaded) != saved)
        std::abort();
    for (auto it = table.entries().begin(); it != table.entries().end(); ++it) {
        const QString key = QString::fromLatin1(it.key());
        table.GetBabaSisu(key.left(6), key.mid(6), CBabaSisu::Dirt);
    }
    return 0;
}
