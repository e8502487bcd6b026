#pragma once

#include <QByteArray>

class QIODevice;

// Reads fixed-length records back to back into one buffer of the record length.
// A final record shorter than the length is not returned.
class CRecordReader {
public:
    CRecordReader(QIODevice& device, qsizetype recordLength);

    // False at the end of the data, at a short final record or on a read error.
    bool next();
    const QByteArray& record() const { return m_record; }

private:
    QIODevice& m_device;
    QByteArray m_record;
};
