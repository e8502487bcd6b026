/*
 * Loads payout records by appending them, so a second load without clear() keeps both sets.
 */
#include "app/data/HaraiFile.h"

#include "app/data/DataFileOpen.h"
#include "app/data/RecordReader.h"

#include <QFile>

const QString& CHaraiFile::fileName()
{
    static const QString name = QStringLiteral("JRACSEIH.DAT");
    return name;
}

bool CHaraiFile::LoadHarai(QIODevice& device)
{
    if (!device.isReadable())
        return false;
    RecordReader reader(device, kRecordLength);
    while (reader.next())
        m_records.append(CHaraiRecord::fromRecord(reader.record()));
    return true;
}

bool CHaraiFile::LoadHarai(const QString& path)
{
    // Stored before the file is opened, so removeFile aims at this path even when the load fails.
    m_path = path;
    QFile file(path);
    return openDataFile(file) && LoadHarai(file);
}

bool CHaraiFile::removeFile() const
{
    // Without an earlier load by path there is nothing to delete, and the result is false.
    return !m_path.isEmpty() && QFile::remove(m_path);
}
