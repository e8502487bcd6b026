#include "platform/unlha32/CraftedArchive.h"

#include "platform/unlha32/Crc16.h"

#include <QList>
#include <QPair>

#include <functional>
#include <initializer_list>

namespace crafted {
namespace {

quint32 littleEndian(const QByteArray& bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

QByteArray bytesOf(std::initializer_list<unsigned> values)
{
    QByteArray bytes;
    for (const unsigned value : values)
        bytes.append(static_cast<char>(value & 0xFF));
    return bytes;
}

QByteArray uint16(quint32 value)
{
    return bytesOf({value, value >> 8});
}

QByteArray uint32(quint32 value)
{
    return bytesOf({value, value >> 8, value >> 16, value >> 24});
}

QByteArray bigEndian32(quint32 value)
{
    return bytesOf({value >> 24, value >> 16, value >> 8, value});
}

char checksum(QByteArrayView bytes)
{
    unsigned sum = 0;
    for (const char c : bytes)
        sum += static_cast<unsigned char>(c);
    return static_cast<char>(sum & 0xFF);
}

// The archive with the checksummed part of a level 0 member header (from its method on)
// edited, and its size and checksum made to match.
QByteArray withLevel0Header(const QByteArray& archive, int member, const std::function<void(QByteArray&)>& edit)
{
    const qsizetype at = level0Header(archive, member);
    const qsizetype size = static_cast<unsigned char>(archive[at]);
    QByteArray header = archive.mid(at + 2, size);
    edit(header);
    return archive.left(at) + bytesOf({static_cast<unsigned>(header.size())}) + checksum(header) + header
        + archive.mid(at + 2 + size);
}

}  // namespace

qsizetype level0Header(const QByteArray& archive, int member)
{
    qsizetype at = 0;
    for (int i = 0; i < member; ++i)
        at += 2 + static_cast<unsigned char>(archive[at]) + littleEndian(archive, at + 7, 4);
    return at;
}

QByteArray withLevel0Name(const QByteArray& archive, const QByteArray& name, int member)
{
    // Level 0: size, checksum, then the checksummed header: method (5), lengths (8),
    // time (4), attribute, level, name length and name, CRC (2).
    return withLevel0Header(archive, member, [&name](QByteArray& header) {
        const qsizetype nameLength = static_cast<unsigned char>(header[19]);
        header.replace(20, nameLength, name);
        header[19] = static_cast<char>(name.size());
    });
}

QByteArray withLevel0Method(const QByteArray& archive, const QByteArray& method, int member)
{
    return withLevel0Header(archive, member, [&method](QByteArray& header) { header.replace(0, 5, method); });
}

QByteArray withLevel0Length(const QByteArray& archive, quint32 length)
{
    return withLevel0Header(archive, 0, [length](QByteArray& header) { header.replace(9, 4, uint32(length)); });
}

QByteArray withLevel2Name(const QByteArray& archive, const QByteArray& fileName, const QByteArray& directory)
{
    const qsizetype size = littleEndian(archive, 0, 2);
    QList<QPair<char, QByteArray>> extended{{'\x00', QByteArray(2, '\0')}, {'\x01', fileName}};
    if (!directory.isEmpty())
        extended.append({'\x02', directory});
    // Each extended header is its type, its data and the size of the next one.
    QByteArray header = archive.left(24) + uint16(1 + extended[0].second.size() + 2);
    for (qsizetype i = 0; i < extended.size(); ++i) {
        const quint32 next = i + 1 < extended.size() ? 1 + extended[i + 1].second.size() + 2 : 0;
        header += extended[i].first + extended[i].second + uint16(next);
    }
    header.replace(0, 2, uint16(header.size()));
    const quint16 crc = unlha32::crc16(0, header);
    header.replace(27, 2, uint16(crc));  // the data of the common header, the first one
    return header + archive.mid(size);
}

QByteArray withOsId(const QByteArray& archive, char os)
{
    QByteArray edited = archive;
    const bool level1 = archive[20] == 1;
    // Level 1: the OS id closes the base header, before the size of the first extended header;
    // level 2: it comes before that size, at 24.
    const qsizetype base = static_cast<unsigned char>(archive[0]) + 2;
    qsizetype at = level1 ? base - 2 : 24;
    edited[at - 1] = os;
    if (level1)
        edited[1] = checksum(QByteArrayView(edited).sliced(2, base - 2));
    // Each extended header is its type, its data and the size of the next one; the common one
    // (type 0) holds the CRC of the whole header, taken with its own two bytes zero.
    qsizetype crcAt = -1;
    for (quint32 size = littleEndian(edited, at, 2); size != 0; size = littleEndian(edited, at, 2)) {
        if (edited[at + 2] == '\0')
            crcAt = at + 3;
        at += size;
    }
    if (crcAt < 0)
        return edited;
    const qsizetype end = level1 ? at + 2 : littleEndian(edited, 0, 2);
    edited.replace(crcAt, 2, uint16(0));
    edited.replace(crcAt, 2, uint16(unlha32::crc16(0, QByteArrayView(edited).first(end))));
    return edited;
}

QByteArray macBinary(const QByteArray& name, const QByteArray& dataFork, quint32 modified)
{
    // MacBinary counts time from 1904, in big-endian fields.
    constexpr quint32 kSeconds1904To1970 = 2082844800;
    constexpr qsizetype kBlock = 128;
    QByteArray header(kBlock, '\0');
    header[1] = static_cast<char>(name.size());
    header.replace(2, name.size(), name);
    header.replace(0x41, 8, "TEXTttxt");  // file type and creator
    header.replace(0x53, 4, bigEndian32(static_cast<quint32>(dataFork.size())));
    header.replace(0x5B, 4, bigEndian32(modified + kSeconds1904To1970));  // created
    header.replace(0x5F, 4, bigEndian32(modified + kSeconds1904To1970));  // modified
    QByteArray file = header + dataFork;
    file.append((kBlock - file.size() % kBlock) % kBlock, '\0');
    return file;
}

Range level2Data(const QByteArray& archive, const QByteArray& method)
{
    const qsizetype at = archive.indexOf(method);
    if (at < 2)
        return {};
    const qsizetype start = at - 2;
    return {start + littleEndian(archive, start, 2), static_cast<qsizetype>(littleEndian(archive, start + 7, 4))};
}

}  // namespace crafted
