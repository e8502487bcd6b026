#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// CP932 (Windows-31J) at the edges of the program: data files, tables, reports, form files.
// Every byte count the program relies on is taken here.
namespace sjis {

// Decodes CP932 bytes. A byte sequence that is not CP932 becomes U+FFFD, one per bad byte,
// and decoding goes on with the next byte.
QString toUnicode(QByteArrayView bytes);

// Encodes to CP932. A character CP932 cannot hold becomes "?".
QByteArray fromUnicode(const QString& text);

// True for a byte that starts a double-byte character.
constexpr bool isLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The number of bytes toUnicode reads as the one character at the position: 2 for a lead byte
// and the byte after it when the pair decodes, 1 for any other byte (a lead byte that does not
// decode with its neighbour is a U+FFFD of its own, and that neighbour starts the next
// character), 0 outside the bytes. Walking bytes by it gives the characters the windows show.
qsizetype charLength(QByteArrayView bytes, qsizetype at);

// Number of bytes the text takes in CP932.
qsizetype byteLength(const QString& text);

// The longest prefix of at most maxBytes bytes that does not split a double-byte character.
QByteArray cutBytes(QByteArrayView bytes, qsizetype maxBytes);

// The bytes without a lead byte that their end parts from its second byte, as a data file's
// field of fixed width may cut a name.
QByteArray wholeCharacters(QByteArrayView bytes);

// The same cut applied to a Unicode text, measured in CP932 bytes.
QString cut(const QString& text, qsizetype maxBytes);

}  // namespace sjis
