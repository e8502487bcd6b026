#pragma once

#include "app/data/HaraiRecord.h"

#include <QList>
#include <QString>

class QIODevice;

// The payout file JRACSEIH.DAT: one record of 159 bytes per race.
class CHaraiFile {
public:
    static constexpr qsizetype kRecordLength = 159;
    static const QString& fileName();

    // Appends the records of the device. False when it cannot be read.
    bool LoadHarai(QIODevice& device);
    // Reads the file; false after the data version message when it cannot be opened, or after
    // its own message when it is larger than kMaxDataFileSize (RecordReader.h).
    bool LoadHarai(const QString& path);

    const QString& getPath() const { return m_path; }
    void clear() { m_records.clear(); }
    // Deletes the file at the path of the last load.
    bool removeFile() const;

    const QList<CHaraiRecord>& records() const { return m_records; }
    qsizetype getRecordCount() const { return m_records.size(); }
    const CHaraiRecord& getRecord(qsizetype index) const { return m_records.at(index); }

private:
    QString m_path;
    QList<CHaraiRecord> m_records;
};
