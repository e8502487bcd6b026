#include "app/data/KaisaiFile.h"

#include "app/data/CodeTables.h"
#include "app/data/DataFileOpen.h"
#include "app/data/RecordReader.h"

#include <QFile>

bool KaisaiFile::removeFile() const
{
    return !m_path.isEmpty() && QFile::remove(m_path);
}

const CKaisai* KaisaiFile::FindKaisai(int jyoCode) const
{
    for (const CKaisai& kaisai : m_kaisai) {
        if (kaisai.jyoCode() == jyoCode)
            return &kaisai;
    }
    return nullptr;
}

CKaisai* KaisaiFile::findKaisai(int jyoCode)
{
    for (CKaisai& kaisai : m_kaisai) {
        if (kaisai.jyoCode() == jyoCode)
            return &kaisai;
    }
    return nullptr;
}

QString KaisaiFile::getYear(qsizetype index) const
{
    return getKaisai(index).year();
}

QString KaisaiFile::getMonth(qsizetype index) const
{
    return getKaisai(index).monthDay().left(2);
}

QString KaisaiFile::getDay(qsizetype index) const
{
    return getKaisai(index).monthDay().right(2);
}

QString KaisaiFile::GetJyoName(qsizetype index) const
{
    return CodeTables::GetJyoName(getKaisai(index).jyoCode());
}

QString KaisaiFile::GetYoubiName(qsizetype index) const
{
    return CodeTables::GetYoubiName(getKaisai(index).youbi());
}

bool KaisaiFile::load(QIODevice& device, qsizetype recordLength, RaceReader readRace)
{
    if (!device.isReadable())
        return false;
    // One pass does what two would: a record only ever joins the first meeting day of its
    // course, and that one is created no later than the record itself.
    // The first record always opens a meeting day: no course code, -1 included, may pass
    // for the one before it.
    RecordReader reader(device, recordLength);
    std::optional<int> previousJyoCode;
    while (reader.next())
        addRace(readRace(reader.record()), reader.record(), previousJyoCode);
    return true;
}

void KaisaiFile::load(const QByteArray& bytes, qsizetype recordLength, SharedRaceReader readRace)
{
    std::optional<int> previousJyoCode;
    for (qsizetype start = 0; start + recordLength <= bytes.size(); start += recordLength) {
        addRace(readRace(bytes, start, start + recordLength), QByteArrayView(bytes).sliced(start, recordLength),
                previousJyoCode);
    }
}

void KaisaiFile::addRace(const CRace& race, QByteArrayView record, std::optional<int>& previousJyoCode)
{
    if (race.jyoCode() != previousJyoCode) {
        m_kaisai.append(CKaisai::fromRecord(record));
        previousJyoCode = race.jyoCode();
    }
    findKaisai(race.jyoCode())->addRace(race);
}

bool KaisaiFile::load(const QString& path, qsizetype recordLength, RaceReader readRace)
{
    m_path = path;
    QFile file(path);
    return openDataFile(file) && load(file, recordLength, readRace);
}
