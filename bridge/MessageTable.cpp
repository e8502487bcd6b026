/*
 * Keeps the message texts in one table that load fills from a resource and text reads. load has to
 * finish before other threads call text, since reading takes no lock.
 */
#include "bridge/MessageTable.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <mutex>

namespace messagetable {
namespace {

struct Table {
    std::once_flag loaded;
    QHash<int, QString> texts;
};

Table& table()
{
    static Table instance;
    return instance;
}

// Lines "id<TAB>text" in UTF-8; lines starting with "#" are comments.
QHash<int, QString> parse(const QString& source)
{
    QHash<int, QString> texts;
    for (const QString& line : source.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        // Without a tab, left(-1) yields the whole line; the test of tab below rejects it.
        const int id = line.left(tab).toInt(&ok);
        // Later tabs stay part of the text, and a repeated id keeps its last text.
        if (tab > 0 && ok)
            texts.insert(id, line.mid(tab + 1));
    }
    return texts;
}

}  // namespace

void load()
{
    Table& t = table();
    std::call_once(t.loaded, [&t] {
        QFile file(QStringLiteral(":/rmirelaccess/Messages.tsv"));
        // If the resource cannot be opened the table stays empty, and later calls do not retry.
        if (file.open(QIODevice::ReadOnly))
            t.texts = parse(QString::fromUtf8(file.readAll()));
    });
}

QString text(int id)
{
    return table().texts.value(id);
}

int idOfCode(int code)
{
    // Widened before negating, as the lowest int has no positive counterpart.
    const long long magnitude = -static_cast<long long>(code);
    // Code -5 gives 605, code -1200 gives 1000.
    return int(magnitude < 1000 ? 600 + magnitude : magnitude - 200);
}

}  // namespace messagetable
