/*
 * Resolves pertnRenderForm at run time and hands it the arguments and the program's folder; a
 * failed load or lookup goes to stderr and returns 1.
 */
#include "app/shell/RenderLibrary.h"

#include "app/shell/ProgramFolder.h"

#include <QFile>
#include <QLibrary>
#include <QTextStream>

namespace {

using RenderFormFunction = int (*)(int* argc, char** argv, const char* folder);

}  // namespace

int RunRenderForm(int& argc, char* argv[])
{
    const QString folder = ProgramFolder();
    QLibrary render(folder + QStringLiteral("/pertn_render"));
    const auto run = reinterpret_cast<RenderFormFunction>(render.resolve("pertnRenderForm"));
    if (!run) {
        QTextStream(stderr) << "pertn render-form: the renderer cannot be loaded: " << render.errorString() << '\n';
        return 1;
    }
    // The encoded folder is a temporary that lives only until the call returns.
    return run(&argc, argv, QFile::encodeName(folder).constData());
}
