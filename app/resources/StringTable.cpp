#include "app/resources/StringTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QHash>

#include <mutex>

namespace {

// One "id<TAB>text" line per string; "\n" in a text stands for a line break. The table keeps
// its bytes and where each text lies in them, and decodes a text the first time it is asked
// for: a command shows a handful of the table's texts, a window the same ones again and again.
class Table {
public:
    Table()
    {
        QFile file(QStringLiteral(":/pertn/strings.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        m_bytes = file.readAll();
        const QByteArrayView bytes(m_bytes);
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0)
                end = bytes.size();
            index(bytes.sliced(start, end - start));
            start = end + 1;
        }
    }

    QString text(int id) const
    {
        const std::lock_guard guard(m_lock);
        const auto decoded = m_decoded.constFind(id);
        if (decoded != m_decoded.constEnd())
            return *decoded;
        return *m_decoded.insert(id, decode(m_texts.value(id)));
    }

private:
    static QString decode(QByteArrayView text)
    {
        if (!text.contains(QByteArrayView("\\n")))
            return QString::fromUtf8(text);
        return QString::fromUtf8(text).replace(QLatin1String("\\n"), QLatin1String("\n"));
    }

    void index(QByteArrayView line)
    {
        const qsizetype tab = line.indexOf('\t');
        if (line.startsWith('#') || tab <= 0)
            return;
        bool ok = false;
        const int id = line.first(tab).toInt(&ok);
        if (ok)
            m_texts.insert(id, line.sliced(tab + 1));
    }

    QByteArray m_bytes;
    QHash<int, QByteArrayView> m_texts;  // into m_bytes
    mutable std::mutex m_lock;
    mutable QHash<int, QString> m_decoded;
};

}  // namespace

QString loadString(int id)
{
    static const Table table;
    return table.text(id);
}
