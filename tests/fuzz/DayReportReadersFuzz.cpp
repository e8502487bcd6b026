#include "app/output/KaimeData.h"
#include "app/output/MobilePage.h"

#include <cstddef>
#include <cstdint>

// Any bytes as a day report, through the mobile page and the picks list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray report = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CMobilePage(QStringLiteral("http://m.example.jp")).make(report);
    CKaimeData().make(report);
    return 0;
}
