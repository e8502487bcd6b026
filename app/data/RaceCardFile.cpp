/*
 * Supplies the record length and record decoder of the race card to the shared loading of the base
 * class.
 */
#include "app/data/RaceCardFile.h"

#include "app/data/DataVersionMessage.h"
#include "app/data/RecordReader.h"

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
    // The size is checked before anything is read. A missing file has size 0 here and goes on to
    // Load, which reports it.
    if (IsDataFileTooLarge(path)) {
        ShowDataFileTooLargeMessage(path);
        return false;
    }
    return Load(path, kRecordLength, &CRace::FromRaceCardRecord);
}
