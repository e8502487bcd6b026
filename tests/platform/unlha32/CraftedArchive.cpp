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

// The archive with the checksummed part of a level 0 member header (from its method on)
// edited, and its size and checksum made to match.
QByteArray withLevel0Header(const QByteArray& archive, int member, const std::function<void(QByteArray&)>& edit)
{
    const qsizetype at = level0Header(archive, member);
    const qsizetype size = static_cast<unsigned char>(archive[at]);
    QByteArray header = archive.mid(at + 2, size);
    edit(header);
    unsigned sum = 0;
    for (const char c : header)
        sum += static_cast<unsigned char>(c);
    return archive.left(at) + bytesOf({static_cast<unsigned>(header.size()), sum}) + header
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

Range level2Data(const QByteArray& archive, const QByteArray& method)
{
    const qsizetype at = archive.indexOf(method);
    if (at < 2)
        return {};
    const qsizetype start = at - 2;
    return {start + littleEndian(archive, start, 2), static_cast<qsizetype>(littleEndian(archive, start + 7, 4))};
}

}  // namespace crafted
