/*
 * Copies the variables of the print server that ctest allotted into the process's own environment,
 * which programs started later inherit; an allotted server whose file cannot be opened ends the
 * process.
 */
#include "support/AllottedPrintServer.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cstdio>
#include <cstdlib>

namespace testsupport {
namespace {

constexpr qint64 kEnvironmentBytes = 64 * 1024;

[[noreturn]] void fail(const QByteArray& why)
{
    std::fprintf(stderr, "test print server: %s\n", why.constData());
    std::exit(EXIT_FAILURE);
}

}  // namespace

void useAllottedPrintServer()
{
    const QByteArray allotted = qgetenv("CTEST_RESOURCE_GROUP_0_PRINT_SERVER");
    if (allotted.isEmpty())
        return;
    const QByteArray folder = qgetenv("PERTN_TEST_PRINT_SERVERS");
    if (!allotted.startsWith("id:") || folder.isEmpty())
        fail("ctest gave " + allotted + " without test.sh's servers (PERTN_TEST_PRINT_SERVERS)");
    // Cuts the id out from behind the three characters of "id:" and before the first comma:
    // "id:a1,slots:1" gives "a1".
    const QByteArray id = allotted.mid(3).split(',').front();
    QFile environment(QFile::decodeName(folder + '/' + id + ".env"));
    if (!environment.open(QIODevice::ReadOnly))
        fail("no environment for server " + id + " in " + folder);
    for (const QByteArray& line : environment.read(kEnvironmentBytes).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // Splits at the first '=', so a value may hold more of them; lines without a name are
        // skipped.
        if (equals > 0)
            qputenv(line.left(equals).constData(), line.mid(equals + 1));
    }
}

}  // namespace testsupport
