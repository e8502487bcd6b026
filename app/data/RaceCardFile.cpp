/*
 * Loads race card records into meeting days by handing the base class the record length and the
 * race card decoder; repeated loads add up until clear().
 */
#include "app/data/RaceCardFile.h"

const QString& CRaceCardFile::fileName()
{
    static const QString name = QStringLiteral("JRACDEN1.DAT");
    return name;
}

bool CRaceCardFile::LoadRaceCard(QIODevice& device)
{
    return load(device, kRecordLength, &CRace::fromRaceCardRecord);
}

bool CRaceCardFile::LoadRaceCard(const QString& path)
{
    return load(path, kRecordLength, &CRace::fromRaceCardRecord);
}
