#pragma once

#include <QHash>
#include <QString>

class QIODevice;

// The registered track index of one course day: turf text, dirt text. Each is the decimal
// text of an index or "*" for a surface without one, kept exactly as registered or read.
struct CBabaSisuEntry {
    QString turf;
    QString dirt;
    bool operator==(const CBabaSisuEntry&) const = default;
};

// The track index table of BabaSisu.csv, keyed by YYMMDD + two-digit course code.
class CBabaSisu {
public:
    static constexpr int kNotRegistered = 9999;
    enum Surface { Turf = 0, Dirt = 1 };

    void Load(QIODevice& device);
    // Remembers the path for the save and reads the file; string 106 and false when it fails.
    bool LoadBabaSisu(const QString& path);

    // Writes every entry and "END", CR LF line ends, in key order; false when a write failed.
    bool Save(QIODevice& device) const;
    // Replaces the file only once the whole table is written; on failure shows string 106
    // and leaves the old file as it was.
    bool SaveBabaSisu() const;

    // Registers an index; asks (string 108) before replacing an existing entry.
    void SetBabaSisu(const QString& date, const QString& course, const QString& turf, const QString& dirt);
    // The date as keys hold it: an eight-digit date of the 1900s or 2000s loses its century
    // (20040612 becomes 040612); any other text stays as it is.
    static QString KeyDate(const QString& date);
    // 9999 when nothing is registered for the day and course; "*" reads as 0.
    int GetBabaSisu(const QString& date, const QString& course, int surface) const;

    const QString& path() const { return m_path; }
    const QHash<QString, CBabaSisuEntry>& entries() const { return m_entries; }

private:
    QString m_path;
    QHash<QString, CBabaSisuEntry> m_entries;
};
