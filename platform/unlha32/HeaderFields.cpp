/*
 * Decodes little-endian numbers and uses them to walk a chain of size-prefixed records without
 * leaving the header.
 */
#include "platform/unlha32/HeaderFields.h"

namespace unlha32 {

quint32 littleEndian(QByteArrayView bytes, qsizetype at, int width)
{
    quint32 value = 0;
    // Starts at the most significant byte: 34 12 gives 0x1234.
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

ExtendedHeaderChain extendedHeaders(QByteArrayView header, qsizetype sizeOffset, int width)
{
    ExtendedHeaderChain chain;
    qsizetype offset = sizeOffset;
    while (offset >= 0 && offset + width <= header.size()) {
        const quint32 size = littleEndian(header, offset, width);
        if (size == 0) {
            chain.whole = true;
            break;
        }
        const qsizetype start = offset + width;  // type byte, data, next size
        if (size < static_cast<quint32>(width) + 1 || size > static_cast<quint64>(header.size() - start))
            break;
        chain.headers.append({static_cast<unsigned char>(header[start]), start + 1, size - width - 1});
        // The size spans type, data and next size field: at offset 24, width 2 and size 5, data is
        // bytes 27 and 28 and the next size is at 29.
        offset += size;
    }
    return chain;
}

}  // namespace unlha32
