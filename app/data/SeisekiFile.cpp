#include "app/data/SeisekiFile.h"

const QString& CSeisekiFile::fileName()
{
    static const QString name = QStringLiteral("JRACSEI1.DAT");
    return name;
}

bool CSeisekiFile::LoadSeiseki(QIODevice& device)
{
    return load(device, kRecordLength, &CRace::fromSeisekiRecord);
}

bool CSeisekiFile::LoadSeiseki(const QString& path)
{
    return load(path, kRecordLength, &CRace::fromSeisekiRecord);
}
