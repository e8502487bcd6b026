#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

class QIODevice;

namespace unlha32 {

// A member header as the archiver reads it from the bytes itself.
struct ProbedHeader {
    QByteArray method;  // "-lh5-", ...
    QByteArray storedName;  // as MemberName.h reads it
    quint64 length = 0;
    quint16 crc = 0;
    qint64 dataEnd = 0;  // where its compressed data ends in the device: the next header
};

// The member header of level 0, 1 or 2 at the offset of a random-access device, when the bytes
// there are one whose checksum (levels 0 and 1) or header CRC (level 2, when it has one) holds
// and whose sizes stay inside it; nothing otherwise. Moves the device.
std::optional<ProbedHeader> probeHeader(QIODevice& device, qint64 offset);

}  // namespace unlha32
