#pragma once

#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

// Fields of LHA member headers as the archive stores them.
namespace unlha32 {

// The unsigned little-endian number of width bytes at the offset; the caller checks the range.
quint32 littleEndian(QByteArrayView bytes, qsizetype at, int width);

struct ExtendedHeader {
    unsigned char type = 0;
    qsizetype dataOffset = 0;  // in the member header
    qsizetype dataLength = 0;
};

struct ExtendedHeaderChain {
    QList<ExtendedHeader> headers;  // in order, up to the end of the chain or its first broken size
    bool whole = false;  // the chain ends in a zero size inside the header
};

// The extended headers from the size field at the offset (sizes of width bytes: 2, or 4 at
// level 3). Each is its type, its data and the size of the next one.
ExtendedHeaderChain extendedHeaders(QByteArrayView header, qsizetype sizeOffset, int width);

}  // namespace unlha32
