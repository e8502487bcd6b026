/*
 * Loads results records into meeting days, from a device, a path or bytes already in memory.
 */
#include "app/data/SeisekiFile.h"

const QString& CSeisekiFile::fileName()
{
    static const QString name = QStringLiteral("JRACSEI1.DAT");
    return name;
}

bool CSeisekiFile::LoadSeiseki(QIODevice& device)
{
    // The cast picks the overload that copies its record; the one for shared bytes takes the
    // bounds as well.
    return load(device, kRecordLength, static_cast<RaceReader>(&CRace::fromSeisekiRecord));
}

void CSeisekiFile::LoadSeiseki(const QByteArray& bytes)
{
    load(bytes, kRecordLength, static_cast<SharedRaceReader>(&CRace::fromSeisekiRecord));
}

bool CSeisekiFile::LoadSeiseki(const QString& path)
{
    return load(path, kRecordLength, static_cast<RaceReader>(&CRace::fromSeisekiRecord));
}
