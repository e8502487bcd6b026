#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

class QIODevice;

// The registered track index of one course day: turf text, dirt text. Each is the decimal
// text of an index or "*" for a surface without one, kept as the bytes registered or read.
struct CBabaSisuEntry {
    QByteArray turf;
    QByteArray dirt;
    bool operator==(const CBabaSisuEntry&) const = default;
};

// The track index table of BabaSisu.csv, keyed by YYMMDD + two-digit course code.
class CBabaSisu {
public:
    static constexpr int kNotRegistered = 9999;
    enum Surface { Turf = 0, Dirt = 1 };

    // Reads lines up to "END"; a line without a comma or holding a lone CR is not an entry.
    void load(QIODevice& device);
    // Remembers the path for the save and reads the file; string 106 and false when it fails.
    bool LoadBabaSisu(const QString& path);

    // Writes every entry and "END", CR LF line ends, in key order; an entry that would not
    // read back as itself (a line break anywhere, a comma in the key or turf text, a key
    // starting with "END") is left out. False when a write failed.
    bool save(QIODevice& device) const;
    // Under an exclusive lock on the table: removes the temporaries that an interrupted save
    // left beside the file, reads the file as it is now, applies the entries this table
    // registered, and replaces the file once the whole table is written
    // (files::replaceFile: a link, the owner, group and mode are kept, and a bin folder the
    // user may not write is no obstacle). What another process saved meanwhile is kept. On
    // failure shows string 106 and leaves the file as it was.
    bool SaveBabaSisu() const;

    enum class Toroku { Registered, Kept, Refused };
    // Registers an index; asks (string 108) before replacing an existing entry, and keeps it
    // on No. Refuses, with a message, a date that is not YYMMDD of a real date, a course
    // outside 01 to 10, and a value that is neither "*" nor a whole number.
    Toroku SetBabaSisu(const QString& date, const QString& course, const QString& turf, const QString& dirt);
    // The date as keys hold it: an eight-digit date of the 1900s or 2000s loses its century
    // (20040612 becomes 040612); any other text stays as it is.
    static QString keyDate(const QString& date);
    // 9999 when nothing is registered for the day and course; "*" reads as 0.
    int GetBabaSisu(const QString& date, const QString& course, int surface) const;

    const QString& path() const { return m_path; }
    const QHash<QByteArray, CBabaSisuEntry>& entries() const { return m_entries; }

private:
    QString m_path;
    QHash<QByteArray, CBabaSisuEntry> m_entries;
    QSet<QByteArray> m_registered;  // what the save applies over the file as it is then
};
