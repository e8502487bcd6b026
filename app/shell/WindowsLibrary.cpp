/*
 * Loads the window library at run time and hands control to its entry function, whose result
 * becomes the return value.
 */
#include "app/shell/WindowsLibrary.h"

#include "app/shell/ProgramFolder.h"

#include <QLibrary>
#include <QTextStream>

namespace {

using RunWindowsFunction = int (*)(int* argc, char** argv);

}  // namespace

int runWindows(int& argc, char* argv[])
{
    QLibrary windows(programFolder() + QStringLiteral("/pertn_windows"));
    const auto run = reinterpret_cast<RunWindowsFunction>(windows.resolve("pertnRunWindows"));
    // Null covers both a library that did not load and a missing symbol; errorString tells which.
    if (!run) {
        QTextStream(stderr) << "pertn: the windows cannot be started: " << windows.errorString() << '\n';
        return 1;
    }
    return run(&argc, argv);
}
