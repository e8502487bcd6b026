#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The largest data file the readers take. A day's files are a few MB; a larger one is no data
// of ours, and reading it would fill the memory before it failed.
inline constexpr qint64 kMaxDataFileSize = 256 * 1024 * 1024;

// True when the file at the path is larger than kMaxDataFileSize.
bool isDataFileTooLarge(const QString& path);

// Reads fixed-length records back to back into one buffer of the record length.
// A final record shorter than the length is not returned.
class RecordReader {
public:
    RecordReader(QIODevice& device, qsizetype recordLength);

    // False at the end of the data, at a short final record or on a read error.
    bool next();
    const QByteArray& record() const { return m_record; }

private:
    QIODevice& m_device;
    QByteArray m_record;
};
