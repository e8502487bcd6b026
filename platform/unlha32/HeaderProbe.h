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

// Whether the bytes at the offset begin like a member header, sound or not: a first byte other
// than the end mark's zero, and a method of the pattern liblhasa looks for ("-lh?-", "-lz?-" or
// "-pm?-") in bytes 2 to 6. Bytes after the last member that do not (a 0x1A of a copy tool, a
// transfer program's padding) are no header at all. Moves the device.
bool beginsLikeHeader(QIODevice& device, qint64 offset);

}  // namespace unlha32
