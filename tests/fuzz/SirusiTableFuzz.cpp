#include "app/figures/SirusiTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Any bytes as the marks table: saved and loaded again it holds the same marks and kept lines,
// and the second save writes the very bytes of the first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SirusiTable table;
    table.load(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray saved = table.save();
    SirusiTable reloaded;
    reloaded.load(saved);
    if (reloaded.entries() != table.entries() || reloaded.keptLines() != table.keptLines() || reloaded.save() != saved)
        std::abort();
    return 0;
}
