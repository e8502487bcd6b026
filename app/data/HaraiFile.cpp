#include "app/data/HaraiFile.h"

#include "app/data/DataFileOpen.h"
#include "app/data/RecordReader.h"

#include <QFile>

const QString& CHaraiFile::FileName()
{
    static const QString name = QStringLiteral("JRACSEIH.DAT");
    return name;
}

bool CHaraiFile::LoadHarai(QIODevice& device)
{
    if (!device.isReadable())
        return false;
    CRecordReader reader(device, kRecordLength);
    while (reader.next())
        m_records.append(CHaraiRecord::FromRecord(reader.record()));
    return true;
}

bool CHaraiFile::LoadHarai(const QString& path)
{
    m_path = path;
    QFile file(path);
    return OpenDataFile(file) && LoadHarai(file);
}

bool CHaraiFile::RemoveFile() const
{
    return !m_path.isEmpty() && QFile::remove(m_path);
}
