#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// The desktop's default application for one MIME type or address scheme: a shell script of the
// given body, its desktop entry in dataHome/applications (its Exec line the script and the
// field code) and the default in configHome/mimeapps.list. False when a file was not written.
bool installDefaultApplication(const QString& dataHome, const QString& configHome, const QByteArray& type,
                               const QString& script, const QByteArray& body, const QByteArray& fieldCode = "%u");

}  // namespace testsupport
