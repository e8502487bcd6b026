/*
 * Reads the race key once when the record is taken in, and decodes the payouts from the kept bytes
 * anew at each call.
 */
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
    // The view owns no bytes, so they are copied to outlive the reader's buffer.
    harai.m_record = record.toByteArray();
    return harai;
}

QStringList CHaraiRecord::umatan() const
{
    // 16 + 6 * 15 is 106, the offset at which sanrenpuku starts, so the two arrays adjoin.
    return payouts::read(m_record, 16, 6, 15);
}

QStringList CHaraiRecord::sanrenpuku() const
{
    return payouts::read(m_record, 106, 3, 17);
}

QString CHaraiRecord::GetUmatan(qsizetype index) const
{
    // Decodes the whole array for one entry; a loop does better to call umatan() once.
    return payouts::at(umatan(), index);
}

QString CHaraiRecord::GetSanrenpuku(qsizetype index) const
{
    return payouts::at(sanrenpuku(), index);
}
