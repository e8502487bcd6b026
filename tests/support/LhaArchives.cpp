/*
 * Runs jlha to pack files into an archive, and words the command that unpacks one.
 */
#include "support/LhaArchives.h"

#include <QFileInfo>
#include <QProcess>

namespace testsupport {

bool makeLhaArchive(const QString& archive, const QString& folder, const QStringList& files, const QString& options)
{
    QProcess jlha;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Java takes file names in the locale's encoding; without UTF-8 it drops Japanese names.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    jlha.setProcessEnvironment(environment);
    jlha.setWorkingDirectory(folder);
    // The default options give the command word "a2o5yq". The process runs in the folder, so a
    // relative archive path would be resolved there too.
    jlha.start(QStringLiteral("jlha"), QStringList{QStringLiteral("a") + options + QLatin1Char('q'), archive} + files);
    if (!jlha.waitForFinished(60000) || jlha.exitStatus() != QProcess::NormalExit || jlha.exitCode() != 0)
        return false;
    const QByteArray messages = jlha.readAllStandardOutput() + jlha.readAllStandardError();
    // An exit code of 0 is not enough: the messages on both streams are searched for "ignored",
    // and a missing archive has size 0.
    return QFileInfo(archive).size() > 1 && !messages.contains("ignored");
}

QString extractCommand(const QString& archive, const QString& folder)
{
    return QStringLiteral("e -c -jyo \"%1\" \"%2\"").arg(archive, folder);
}

}  // namespace testsupport
