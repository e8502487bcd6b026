#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

// CP932 byte texts as the engine meets them: separators never match the second byte of a
// double-byte character.
namespace bytetext {

// The parts of text between separators; one part for a text without separator.
std::vector<QByteArrayView> split(QByteArrayView text, char separator);
// Part k of the split, empty beyond the last part.
QByteArrayView part(QByteArrayView text, char separator, std::size_t k);
// The last component of a path: the bytes after the last "\", "/" or ":".
QByteArrayView lastComponent(QByteArrayView path);
// A file name or path in CP932 as a path of this system.
QString toPath(QByteArrayView path);
// folder + "/" + the last component of name; empty when folder is empty.
QString inFolder(QByteArrayView folder, QByteArrayView name);
// The integer at the start of a text: blanks skipped, an optional sign, the digits; 0 without digits.
long long toInteger(QByteArrayView text);

}  // namespace bytetext
