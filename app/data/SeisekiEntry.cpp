#include "app/data/SeisekiEntry.h"

#include "app/data/RecordField.h"

CSeisekiEntry CSeisekiEntry::fromBlock(QByteArrayView block)
{
    CSeisekiEntry entry;
    entry.m_umaban = field::text(block, 0, 2);
    entry.m_waku = field::text(block, 2, 1);
    entry.m_bamei = field::text(block, 13, 18);
    entry.m_ijyo = field::number(block, 63, 1);
    entry.m_agari = field::text(block, 78, 6);
    entry.m_time = field::text(block, 84, 4);
    entry.m_tyakusa = field::text(block, 88, 3);
    entry.m_tyakujun = field::text(block, 93, 2);
    entry.m_ninki = field::text(block, 95, 2);
    return entry;
}
