#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Writes the bytes to the path, creating its folders; false when it could not.
bool writeFile(const QString& path, const QByteArray& bytes);
// The whole file, or an empty array when it cannot be read.
QByteArray readFile(const QString& path);

}  // namespace testsupport
