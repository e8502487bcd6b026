#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace testsupport {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the staged program without a display and without a platform plugin chosen for it;
// extra variables are added to its environment.
std::unique_ptr<QProcess> startPertn(const QStringList& arguments, const QProcessEnvironment& extra = {});
// Waits for a started program; exitCode -1 when it did not end normally.
ProgramRun finishPertn(QProcess& pertn);
// Both in one.
ProgramRun runPertn(const QStringList& arguments, const QProcessEnvironment& extra = {});

}  // namespace testsupport
