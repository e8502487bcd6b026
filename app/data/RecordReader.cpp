/*
 * Steps through a device in records of one fixed length, reusing a single buffer, so a record must
 * be used or copied before the next call of next().
 */
#include "app/data/RecordReader.h"

#include <QFileInfo>
#include <QIODevice>

bool isDataFileTooLarge(const QString& path)
{
    return QFileInfo(path).size() > kMaxDataFileSize;
}

RecordReader::RecordReader(QIODevice& device, qsizetype recordLength) : m_device(device), m_record(recordLength, '\0')
{ }

bool RecordReader::next()
{
    qsizetype filled = 0;
    while (filled < m_record.size()) {
        // A device may deliver less than asked for, so the loop goes on until the record is full.
        const qint64 got = m_device.read(m_record.data() + filled, m_record.size() - filled);
        if (got <= 0)
            return false;
        filled += got;
    }
    return true;
}
