#include "app/data/HaraiRecord.h"

#include "app/data/Payouts.h"
#include "app/data/RaceKey.h"
#include "app/data/RecordField.h"

CHaraiRecord CHaraiRecord::fromRecord(QByteArrayView record)
{
    const RaceKey key = RaceKey::fromRecord(record);
    CHaraiRecord harai;
    harai.m_year = field::number(record, 0, 4);
    harai.m_monthDay = key.monthDay;
    harai.m_jyoCode = key.jyoCode;
    harai.m_kai = key.kai;
    harai.m_nichi = key.nichi;
    harai.m_raceNum = key.raceNum;
    harai.m_umatan = payouts::read(record, 16, 6, 15);
    harai.m_sanrenpuku = payouts::read(record, 106, 3, 17);
    return harai;
}

QString CHaraiRecord::GetUmatan(qsizetype index) const
{
    return payouts::at(m_umatan, index);
}

QString CHaraiRecord::GetSanrenpuku(qsizetype index) const
{
    return payouts::at(m_sanrenpuku, index);
}
