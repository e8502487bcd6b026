#pragma once

#include "app/data/Horse.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class QIODevice;

// The horse master JRACUMAJ.DAT: registration number to horse, one record of 2881 bytes each.
class CHorseFile {
public:
    static const QString& fileName();

    // Adds the horses of the device; a later record replaces an earlier one of the same number.
    // False when it cannot be read.
    bool LoadHorses(QIODevice& device);
    // Adds the horses of a file's bytes, which they share; a short final record is left out.
    void LoadHorses(const QByteArray& bytes);
    // Reads the file; false after the data version message when it cannot be opened, or after
    // its own message when it is larger than kMaxDataFileSize (RecordReader.h).
    bool LoadHorses(const QString& path);

    const QString& getPath() const { return m_path; }
    void clear() { m_horses.clear(); }
    // Clears, then deletes the file at the path of the last load.
    bool clearAndRemove();

    qsizetype getHorseCount() const { return m_horses.size(); }
    // The horse with the registration number, or none.
    const CHorse* FindHorse(const QString& ketto) const;

private:
    QString m_path;
    QHash<QString, CHorse> m_horses;
};
