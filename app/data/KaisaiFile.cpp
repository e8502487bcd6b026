#include "app/data/KaisaiFile.h"

#include "app/data/CodeTables.h"
#include "app/data/DataFileOpen.h"
#include "app/data/RecordReader.h"

#include <QFile>

#include <optional>

bool CKaisaiFile::RemoveFile() const
{
    return !m_path.isEmpty() && QFile::remove(m_path);
}

const CKaisai* CKaisaiFile::FindKaisai(int jyoCode) const
{
    for (const CKaisai& kaisai : m_kaisai) {
        if (kaisai.jyoCode() == jyoCode)
            return &kaisai;
    }
    return nullptr;
}

CKaisai* CKaisaiFile::findKaisai(int jyoCode)
{
    for (CKaisai& kaisai : m_kaisai) {
        if (kaisai.jyoCode() == jyoCode)
            return &kaisai;
    }
    return nullptr;
}

QString CKaisaiFile::GetYear(qsizetype index) const
{
    return GetKaisai(index).year();
}

QString CKaisaiFile::GetMonth(qsizetype index) const
{
    return GetKaisai(index).monthDay().left(2);
}

QString CKaisaiFile::GetDay(qsizetype index) const
{
    return GetKaisai(index).monthDay().right(2);
}

QString CKaisaiFile::GetJyoName(qsizetype index) const
{
    return CCodeTables::GetJyoName(GetKaisai(index).jyoCode());
}

QString CKaisaiFile::GetYoubiName(qsizetype index) const
{
    return CCodeTables::GetYoubiName(GetKaisai(index).youbi());
}

bool CKaisaiFile::Load(QIODevice& device, qsizetype recordLength, RaceReader readRace)
{
    if (!device.isReadable())
        return false;
    // One pass does what two would: a record only ever joins the first meeting day of its
    // course, and that one is created no later than the record itself.
    // The first record always opens a meeting day: no course code, -1 included, may pass
    // for the one before it.
    CRecordReader reader(device, recordLength);
    std::optional<int> previousJyoCode;
    while (reader.next()) {
        const CRace race = readRace(reader.record());
        if (race.jyoCode() != previousJyoCode) {
            m_kaisai.append(CKaisai::FromRecord(reader.record()));
            previousJyoCode = race.jyoCode();
        }
        findKaisai(race.jyoCode())->AddRace(race);
    }
    return true;
}

bool CKaisaiFile::Load(const QString& path, qsizetype recordLength, RaceReader readRace)
{
    m_path = path;
    QFile file(path);
    return OpenDataFile(file) && Load(file, recordLength, readRace);
}
