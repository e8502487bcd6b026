#include "app/data/RaceCardFile.h"

const QString& CRaceCardFile::FileName()
{
    static const QString name = QStringLiteral("JRACDEN1.DAT");
    return name;
}

bool CRaceCardFile::LoadRaceCard(QIODevice& device)
{
    return Load(device, kRecordLength, &CRace::FromRaceCardRecord);
}

bool CRaceCardFile::LoadRaceCard(const QString& path)
{
    return Load(path, kRecordLength, &CRace::FromRaceCardRecord);
}
