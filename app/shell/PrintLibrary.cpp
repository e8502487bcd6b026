/*
 * Hands main()'s arguments to pertnRunPrint in the pertn_print library beside the program and
 * returns its exit code; when the entry cannot be resolved, the reason goes to stderr and the
 * result is 1.
 */
#include "app/shell/PrintLibrary.h"

#include "app/shell/ProgramFolder.h"

#include <QLibrary>
#include <QTextStream>

namespace {

using RunPrintFunction = int (*)(int* argc, char** argv);

}  // namespace

int runPrintLibrary(int& argc, char* argv[])
{
    QLibrary print(programFolder() + QStringLiteral("/pertn_print"));
    const auto run = reinterpret_cast<RunPrintFunction>(print.resolve("pertnRunPrint"));
    if (!run) {
        QTextStream(stderr) << "pertn print: the printing cannot be loaded: " << print.errorString() << '\n';
        return 1;
    }
    return run(&argc, argv);
}
