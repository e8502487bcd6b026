#pragma once

#include "app/figures/Sirusi.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class CKaisai;

// The user's marks, in Sirusi.csv of the bin folder: one line per marked runner, its race key
// (16 digits), horse number (2 digits), registration number (10 digits) and mark, CP932, CR LF.
// Lines that are none of that (another tool's, a damaged one) are kept as they are and written
// back by every save.
class SirusiTable {
public:
    static QString fileName() { return QStringLiteral("Sirusi.csv"); }

    // The key of a runner's mark: "RACEKEY,UU,KETTO"; empty when the registration number is not
    // ten digits or the race key would not be sixteen.
    static QByteArray key(const CKaisai& kaisai, int raceNum, const QString& umaban, const QString& ketto);

    void load(QByteArrayView bytes);
    // Remembers the path for the saves and reads the file; a missing file is an empty table.
    // False, after a message, when the file cannot be read; the table is empty then.
    bool loadSirusi(const QString& path);

    Sirusi get(const QByteArray& key) const { return m_entries.value(key, Sirusi::None); }
    // Sets or (with None) clears a mark in memory; the next save writes it.
    void set(const QByteArray& key, Sirusi sirusi);

    // The file's bytes: the marks in key order, then the kept lines in their order.
    QByteArray save() const;
    // Under an exclusive lock on the file: reads it as it is now, applies the marks set or cleared
    // here since the last save, and replaces it whole; what another process saved meanwhile is
    // kept and read in. False, after a message, when the file was left as it was.
    bool saveSirusi();

    const QString& path() const { return m_path; }
    const QHash<QByteArray, Sirusi>& entries() const { return m_entries; }
    const QList<QByteArray>& keptLines() const { return m_kept; }

private:
    QString m_path;
    QHash<QByteArray, Sirusi> m_entries;
    QList<QByteArray> m_kept;
    QSet<QByteArray> m_changed;
};
