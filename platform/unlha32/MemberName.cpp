/*
 * Finds a member's name in the raw bytes of an LHA header and makes it fit for writing and for
 * display. storedName picks the bytes by header level, lastComponent cuts them to the part after
 * the last separator, and memberFileName decodes that part and rejects what cannot name a file.
 * shownName is separate and shortens an already decoded name for messages. The functions share no
 * state, and a name that cannot be found comes back empty rather than as an error.
 */
#include "platform/unlha32/MemberName.h"

#include "platform/sjis/Sjis.h"
#include "platform/unlha32/HeaderFields.h"

#include <optional>

namespace unlha32 {
namespace {

constexpr unsigned char kFileNameHeader = 0x01;

// The second byte of a double-byte character may be 0x5C, the code of a backslash, so a byte's
// meaning depends on the one before it. 0x7F lies in neither range.
constexpr bool isTrailByte(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

constexpr bool isSeparator(unsigned char c)
{
    return c == '\\' || c == '/' || c == 0xFF;
}

constexpr bool isAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The data of the first file name extended header in the chain from the size field at the
// offset, before any broken size; nothing when the chain holds none.
std::optional<QByteArray> extendedFileName(QByteArrayView header, qsizetype sizeOffset, int width)
{
    for (const ExtendedHeader& extended : extendedHeaders(header, sizeOffset, width).headers) {
        if (extended.type == kFileNameHeader)
            return header.sliced(extended.dataOffset, extended.dataLength).toByteArray();
    }
    return std::nullopt;
}

QByteArray baseName(QByteArrayView header)
{
    // The length byte sits at offset 21 and the name follows at 22, so a length of 8 needs a
    // header of at least 30 bytes. A length that runs past the header gives no name instead of a
    // cut one.
    constexpr qsizetype kNameLength = 21;
    if (header.size() <= kNameLength)
        return {};
    const qsizetype length = static_cast<unsigned char>(header[kNameLength]);
    if (kNameLength + 1 + length > header.size())
        return {};
    return header.sliced(kNameLength + 1, length).toByteArray();
}

}  // namespace

QByteArray storedName(QByteArrayView header, int level)
{
    std::optional<QByteArray> extended;
    switch (level) {
    case 0:
        return baseName(header);
    case 1:
        // The chain's first length field closes the base header, whose size is in byte 0.
        if (!header.isEmpty())
            extended = extendedFileName(header, static_cast<unsigned char>(header[0]), 2);
        // An extended name that is present but empty still wins over the base name, as the test is
        // on the optional and not on its content.
        return extended ? *extended : baseName(header);
    case 2:
        extended = extendedFileName(header, 24, 2);
        break;
    case 3:
        extended = extendedFileName(header, 28, 4);
        break;
    default:
        break;
    }
    // Levels 2 and 3 have no base name field to fall back on, so a chain without a name gives an
    // empty result.
    return extended.value_or(QByteArray());
}

QByteArray lastComponent(QByteArrayView path)
{
    const qsizetype nul = path.indexOf('\0');
    if (nul >= 0)
        path = path.first(nul);
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        // A character's second byte is skipped before it can be taken for a separator: 95 5C 5C 41
        // steps over the first 5C, splits at the second and leaves "A". A lead byte at the very
        // end has no partner and is looked at alone.
        if (sjis::isLeadByte(c) && i + 1 < path.size() && isTrailByte(static_cast<unsigned char>(path[i + 1])))
            ++i;
        else if (isSeparator(c))
            start = i + 1;
    }
    QByteArrayView last = path.sliced(start);
    // The split has already dropped the drive of "C:\A.DAT"; this handles "C:A.DAT", where no
    // separator follows it.
    if (last.size() >= 2 && isAsciiLetter(static_cast<unsigned char>(last[0])) && last[1] == ':')
        last = last.sliced(2);
    return last.toByteArray();
}

QString memberFileName(QByteArrayView storedName)
{
    const QString name = sjis::toUnicode(lastComponent(storedName));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')))
        return {};
    return name;
}

QString shownName(const QString& name)
{
    if (sjis::byteLength(name) <= kShownNameBytes)
        return name;
    // The ellipsis takes part of the bound itself: at two bytes in CP932 it leaves 253 for the
    // name.
    const QString ellipsis = QStringLiteral("…");
    return sjis::cut(name, kShownNameBytes - sjis::byteLength(ellipsis)) + ellipsis;
}

}  // namespace unlha32
