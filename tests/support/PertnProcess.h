#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the staged program without a display and without a platform plugin chosen for it;
// extra variables are added to its environment. exitCode -1 when it did not end normally.
ProgramRun runPertn(const QStringList& arguments, const QProcessEnvironment& extra = {});

}  // namespace testsupport
