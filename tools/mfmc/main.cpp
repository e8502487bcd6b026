// mfmc: compiles a form source into a form file.  Usage: mfmc SOURCE OUTPUT
#include "tools/mfmc/FormCompiler.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

// Compiles in memory first and opens the output only after success. The exit code is 2 for a wrong
// argument count and 1 for other failures.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mfmc SOURCE OUTPUT\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mfmc: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    // The source is read as UTF-8; the compiler itself turns quoted texts into CP932.
    const MfmCompileResult result = compileForm(QString::fromUtf8(source.readAll()));
    // Warnings are printed but do not stop the output.
    for (const QString& warning : result.warnings)
        std::fprintf(stderr, "%s: warning: %s\n", qPrintable(args[1]), qPrintable(warning));
    if (!result.error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(result.error));
        return 1;
    }
    QSaveFile output(args[2]);
    // An existing output is replaced only at commit(), so a failed or short write leaves it as it
    // was.
    if (!output.open(QIODevice::WriteOnly) || output.write(result.bytes) != result.bytes.size() || !output.commit()) {
        std::fprintf(stderr, "mfmc: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
