/*
 * Supplies the record length and record decoder of the results to the shared loading of the base
 * class.
 */
#include "app/data/SeisekiFile.h"

#include "app/data/DataVersionMessage.h"
#include "app/data/RecordReader.h"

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
    // The size is checked before anything is read. A missing file has size 0 here and goes on to
    // Load, which reports it.
    if (IsDataFileTooLarge(path)) {
        ShowDataFileTooLargeMessage(path);
        return false;
    }
    return Load(path, kRecordLength, &CRace::FromSeisekiRecord);
}
