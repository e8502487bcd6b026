// bare_qtcore --version: the least a QtCore program does to print its version, the floor that
// `pertn --version` is measured against (docs/performance.md).
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream(stdout) << "bare_qtcore " << QT_VERSION_STR << '\n';
    return 0;
}
