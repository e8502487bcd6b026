/*
 * Quotes each path so that one with blanks stays a single argument, after changing it to the
 * platform's separators.
 */
#include "app/data/ExtractCommandLine.h"

#include <QDir>

namespace {

QString quoted(const QString& path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

}  // namespace

QString extractCommandLine(const QString& archive, const QString& folder)
{
    return QStringLiteral("e -c -jyo ") + quoted(QDir::toNativeSeparators(archive)) + QLatin1Char(' ')
        + quoted(QDir::toNativeSeparators(folder));
}
