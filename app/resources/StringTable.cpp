#include "app/resources/StringTable.h"

#include <QFile>
#include <QHash>

namespace {

// One "id<TAB>text" line per string; "\n" in a text stands for a line break.
QHash<int, QString> readTable()
{
    QHash<int, QString> table;
    QFile file(QStringLiteral(":/pertn/strings.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype tab = line.indexOf('\t');
        if (line.startsWith('#') || tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        if (ok)
            table.insert(id, QString::fromUtf8(line.mid(tab + 1)).replace(QLatin1String("\\n"), QLatin1String("\n")));
    }
    return table;
}

}  // namespace

QString loadString(int id)
{
    static const QHash<int, QString> table = readTable();
    return table.value(id);
}
