// Archive reader on arbitrary bytes: headers, names, every decoder liblhasa has.
#include "platform/unlha32/LhaArchiveReader.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

// A few bytes may state gigabytes of output; decoding one member stops here.
constexpr qsizetype kDecodeLimit = 256 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    unlha32::LhaArchiveReader reader(device);
    while (reader.next() == unlha32::LhaArchiveReader::Next::Member) {
        if (!reader.member().isFile)
            continue;
        qsizetype decoded = 0;
        reader.read([&decoded](QByteArrayView chunk) {
            decoded += chunk.size();
            return decoded < kDecodeLimit;
        });
    }
    return 0;
}
