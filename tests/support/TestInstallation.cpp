/*
 * Sets up an installation folder in a scratch directory and runs the program against it. The
 * constructor creates the folders, copies two tables and prepares the environment that each run
 * gets; m_valid tells whether the files are in place. Day archives are made beside the
 * installation.
 */
#include "support/TestInstallation.h"

#include "support/LhaArchives.h"
#include "tools/datagen/DayWriter.h"

#include <QDir>
#include <QFile>

namespace testsupport {

// The name holds a space, so each run passes such a path to --install.
TestInstallation::TestInstallation() : m_install(m_scratch.filePath(QStringLiteral("inst all")))
{
    m_valid = m_scratch.isValid() && QDir().mkpath(m_install + QStringLiteral("/bin"))
        && QDir().mkpath(m_install + QStringLiteral("/Temp"));
    // After a first failure the remaining copies are skipped and m_valid stays false.
    for (const char* table : {"KijyunTime.csv", "BabaSisu.csv"})
        m_valid = m_valid && QFile::copy(QStringLiteral(PERTN_SOURCE_DIR "/forms/") + table, bin(QLatin1String(table)));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_scratch.filePath(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("PERTN_MOBILE_BASE_URL"), QStringLiteral("http://m.example.jp/keiba"));
}

ProgramRun TestInstallation::pertn(QStringList arguments) const
{
    return runPertn(arguments << QStringLiteral("--install") << m_install, m_environment);
}

std::unique_ptr<QProcess> TestInstallation::startPertn(QStringList arguments) const
{
    // The qualified name is needed, because the member hides the free function.
    return testsupport::startPertn(arguments << QStringLiteral("--install") << m_install, m_environment);
}

QStringList TestInstallation::tempFiles() const
{
    return QDir(temp()).entryList(QDir::Files);
}

QString TestInstallation::dayArchive(const QString& name, const QJsonObject& day) const
{
    const QString folder = scratch(name + QStringLiteral(".files"));
    const QString archive = scratch(name);
    // An empty answer from writeDay counts as success. Its files go to a folder named after the
    // archive, and whatever lies there is packed.
    if (!QDir().mkpath(folder) || !datagen::writeDay(day, folder).isEmpty())
        return {};
    const QStringList files = QDir(folder).entryList(QDir::Files);
    return makeLhaArchive(archive, folder, files) ? archive : QString();
}

}  // namespace testsupport
