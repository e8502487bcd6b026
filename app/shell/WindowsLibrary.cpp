#include "app/shell/WindowsLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTextStream>

namespace {

using RunWindowsFunction = int (*)(int* argc, char** argv);

// The folder of the program's own file, wherever it was started from.
QString programFolder()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

}  // namespace

int RunWindows(int& argc, char* argv[])
{
    QLibrary windows(programFolder() + QStringLiteral("/pertn_windows"));
    const auto run = reinterpret_cast<RunWindowsFunction>(windows.resolve("pertnRunWindows"));
    if (!run) {
        QTextStream(stderr) << "pertn: the windows cannot be started: " << windows.errorString() << '\n';
        return 1;
    }
    return run(&argc, argv);
}
