#include "app/data/RaceEntry.h"

#include "app/data/RecordField.h"

CRaceEntry CRaceEntry::fromBlock(QByteArrayView block)
{
    CRaceEntry entry;
    // Only a leading zero becomes a blank, so the text keeps its width of two: "05" gives " 5" and
    // "10" stays.
    entry.m_umaban = field::zeroToBlank(field::bytes(block, 0, 2));
    entry.m_waku = field::text(block, 2, 1);
    entry.m_ketto = field::text(block, 3, 10);
    entry.m_kinryo = field::number(block, 32, 3);
    entry.m_jockey = field::text(block, 41, 8);
    entry.m_jockeyBytes = field::bytes(block, 41, 8).toByteArray();
    return entry;
}
