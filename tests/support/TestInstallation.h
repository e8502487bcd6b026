#pragma once

#include "support/PertnProcess.h"

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace testsupport {

// An installation of our own with the shipped tables, and a profile nobody else reads, for
// running the program's batch commands on.
class TestInstallation {
public:
    TestInstallation();

    bool valid() const { return m_valid; }
    const QString& dir() const { return m_install; }
    QString bin(const QString& name) const { return m_install + QStringLiteral("/bin/") + name; }
    QString temp(const QString& name = {}) const { return m_install + QStringLiteral("/Temp/") + name; }
    // A path outside the installation, in the same scratch folder.
    QString scratch(const QString& name) const { return m_scratch.filePath(name); }
    const QProcessEnvironment& environment() const { return m_environment; }

    // The command with --install naming this installation.
    ProgramRun pertn(QStringList arguments) const;
    std::unique_ptr<QProcess> startPertn(QStringList arguments) const;

    // The files in Temp/, hidden ones left out.
    QStringList tempFiles() const;

    // An archive, made with jlha in the scratch folder, of the data files of a day description.
    QString dayArchive(const QString& name, const QJsonObject& day) const;

private:
    QTemporaryDir m_scratch;
    QString m_install;
    QProcessEnvironment m_environment;
    bool m_valid = false;
};

}  // namespace testsupport
