/*
 * Takes a meeting day's key and weekday from a race record, and finds the day's races by number.
 */
#include "app/data/Kaisai.h"

#include "app/data/RaceKey.h"
#include "app/data/RecordField.h"

CKaisai CKaisai::fromRecord(QByteArrayView record)
{
    const RaceKey key = RaceKey::fromRecord(record);
    CKaisai kaisai;
    kaisai.m_jyoCode = key.jyoCode;
    kaisai.m_year = key.year;
    kaisai.m_kai = key.kai;
    kaisai.m_nichi = key.nichi;
    kaisai.m_monthDay = key.monthDay;
    kaisai.m_youbi = field::number(record, 16, 1);
    return kaisai;
}

const CRace& CKaisai::GetRaceByNumber(qsizetype index) const
{
    // Index 2 looks for race 3. With races 1, 2 and 4 there is none, so the fallback below gives
    // the third in the list, race 4; the index must lie within the list then.
    for (const CRace& race : m_races) {
        if (race.raceNum() == index + 1)
            return race;
    }
    return m_races.at(index);
}
