#include "app/data/SeisekiFile.h"

const QString& CSeisekiFile::FileName()
{
    static const QString name = QStringLiteral("JRACSEI1.DAT");
    return name;
}

bool CSeisekiFile::LoadSeiseki(QIODevice& device)
{
    return Load(device, kRecordLength, &CRace::FromSeisekiRecord);
}

bool CSeisekiFile::LoadSeiseki(const QString& path)
{
    return Load(path, kRecordLength, &CRace::FromSeisekiRecord);
}
