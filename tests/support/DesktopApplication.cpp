/*
 * Registers a shell script as a default application by writing three files, the script, its
 * desktop entry and mimeapps.list, and gives up at the first that fails.
 */
#include "support/DesktopApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {
namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Opening a file creates no folders, so the path is made first.
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
        && file.write(bytes) == bytes.size();
}

}  // namespace

bool installDefaultApplication(const QString& dataHome, const QString& configHome, const QByteArray& type,
                               const QString& script, const QByteArray& body, const QByteArray& fieldCode)
{
    // The entry's file name must match the one mimeapps.list names, so both come from here:
    // "/tmp/open.sh" gives "open.desktop".
    const QByteArray entry = QFileInfo(script).baseName().toUtf8() + ".desktop";
    return writeFile(script, "#!/bin/sh\n" + body + "\n")
        && QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        && writeFile(dataHome + QStringLiteral("/applications/") + QString::fromUtf8(entry),
                     "[Desktop Entry]\nType=Application\nName=" + entry + "\nExec=" + script.toUtf8() + ' ' + fieldCode
                         + '\n')
        && writeFile(configHome + QStringLiteral("/mimeapps.list"),
                     "[Default Applications]\n" + type + '=' + entry + ";\n");
}

}  // namespace testsupport
