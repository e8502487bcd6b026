#include "platform/unlha32/HeaderProbe.h"

#include "platform/unlha32/Crc16.h"
#include "platform/unlha32/HeaderFields.h"
#include "platform/unlha32/MemberName.h"

#include <QIODevice>

namespace unlha32 {
namespace {

// The bytes every level begins with: sizes, method, lengths, time, attribute and level.
constexpr qsizetype kCommonLength = 22;
constexpr qsizetype kLevelOffset = 20;
// The smallest header of a level, size fields included, for an empty name at levels 0 and 1.
constexpr qsizetype kLevel0MinLength = 24;
constexpr qsizetype kLevel1MinLength = 27;
constexpr qsizetype kLevel2MinLength = 26;
// Level 1 extended headers follow the base header; their sum is held to this.
constexpr qsizetype kMaxHeaderLength = 1024 * 1024;
constexpr unsigned char kCommonHeader = 0x00;
// The size fields and the method: enough to tell a header from other bytes.
constexpr qsizetype kMethodEnd = 7;

bool readMore(QIODevice& device, QByteArray& header, qsizetype bytes)
{
    const QByteArray more = device.read(bytes);
    header += more;
    return more.size() == bytes;
}

ProbedHeader probedOf(const QByteArray& header, int level, qint64 dataStart)
{
    ProbedHeader probed;
    probed.method = header.mid(2, 5);
    probed.storedName = storedName(header, level);
    probed.length = littleEndian(header, 11, 4);
    const qsizetype crcOffset = level == 2 ? 21 : 22 + static_cast<unsigned char>(header[21]);
    probed.crc = static_cast<quint16>(littleEndian(header, crcOffset, 2));
    probed.dataEnd = dataStart + littleEndian(header, 7, 4);
    return probed;
}

// Levels 0 and 1: the size and the checksum of the base header in its first two bytes. The
// compressed length of level 1 counts its extended headers, which follow the base header.
std::optional<ProbedHeader> level0Or1(QIODevice& device, QByteArray header, int level, qint64 offset)
{
    const qsizetype size = static_cast<unsigned char>(header[0]) + 2;
    const qsizetype minimum = level == 0 ? kLevel0MinLength : kLevel1MinLength;
    if (size < minimum || !readMore(device, header, size - header.size())
        || minimum + static_cast<unsigned char>(header[21]) > size)
        return std::nullopt;
    unsigned sum = 0;
    for (const char c : QByteArrayView(header).sliced(2))
        sum += static_cast<unsigned char>(c);
    if ((sum & 0xFF) != static_cast<unsigned char>(header[1]))
        return std::nullopt;
    if (level == 1) {
        for (quint32 next = littleEndian(header, size - 2, 2); next != 0;
             next = littleEndian(header, header.size() - 2, 2)) {
            if (next < 3 || header.size() + next > kMaxHeaderLength || !readMore(device, header, next))
                return std::nullopt;
        }
        if (littleEndian(header, 7, 4) < static_cast<quint64>(header.size() - size))
            return std::nullopt;
    }
    return probedOf(header, level, offset + size);
}

// Level 2: the whole size in its first two bytes, the header CRC in the common extended header.
std::optional<ProbedHeader> level2(QIODevice& device, QByteArray header, qint64 offset)
{
    const qsizetype size = littleEndian(header, 0, 2);
    if (size < kLevel2MinLength || !readMore(device, header, size - header.size()))
        return std::nullopt;
    const ExtendedHeaderChain chain = extendedHeaders(header, 24, 2);
    if (!chain.whole)
        return std::nullopt;
    for (const ExtendedHeader& extended : chain.headers) {
        if (extended.type != kCommonHeader || extended.dataLength < 2)
            continue;
        // The CRC is taken over the header with its own two bytes zero.
        QByteArray zeroed = header;
        zeroed[extended.dataOffset] = 0;
        zeroed[extended.dataOffset + 1] = 0;
        if (crc16(0, zeroed) != littleEndian(header, extended.dataOffset, 2))
            return std::nullopt;
    }
    return probedOf(header, 2, offset + size);
}

bool isMethodFamily(QByteArrayView family)
{
    return family == "lh" || family == "lz" || family == "pm";
}

}  // namespace

std::optional<ProbedHeader> probeHeader(QIODevice& device, qint64 offset)
{
    // Past the end: a member's data cut short, not a place to seek to.
    if (offset < 0 || offset > device.size() || !device.seek(offset))
        return std::nullopt;
    const QByteArray header = device.read(kCommonLength);
    if (header.size() < kCommonLength || header[2] != '-' || header[6] != '-')
        return std::nullopt;
    const int level = static_cast<unsigned char>(header[kLevelOffset]);
    switch (level) {
    case 0:
    case 1:
        return level0Or1(device, header, level, offset);
    case 2:
        return level2(device, header, offset);
    default:
        return std::nullopt;
    }
}

bool beginsLikeHeader(QIODevice& device, qint64 offset)
{
    if (offset < 0 || !device.seek(offset))
        return false;
    const QByteArray start = device.read(kMethodEnd);
    return start.size() == kMethodEnd && start[0] != '\0' && start[2] == '-' && start[6] == '-'
        && isMethodFamily(QByteArrayView(start).sliced(3, 2));
}

}  // namespace unlha32
