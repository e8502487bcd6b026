#include "app/data/SeisekiEntry.h"

#include "app/data/RecordField.h"

CSeisekiEntry::CSeisekiEntry(const QByteArray& record, qsizetype offset) : m_record(record), m_offset(offset)
{ }

QByteArrayView CSeisekiEntry::block() const
{
    return field::bytes(m_record, m_offset, kBlockLength);
}

QString CSeisekiEntry::umaban() const
{
    return field::text(block(), 0, 2);
}

QString CSeisekiEntry::waku() const
{
    return field::text(block(), 2, 1);
}

QString CSeisekiEntry::bamei() const
{
    return field::text(block(), 13, 18);
}

int CSeisekiEntry::ijyo() const
{
    return field::number(block(), 63, 1);
}

QString CSeisekiEntry::agari() const
{
    return field::text(block(), 78, 6);
}

QString CSeisekiEntry::time() const
{
    return field::text(block(), 84, 4);
}

QString CSeisekiEntry::tyakusa() const
{
    return field::text(block(), 88, 3);
}

QString CSeisekiEntry::tyakujun() const
{
    return field::text(block(), 93, 2);
}

QString CSeisekiEntry::ninki() const
{
    return field::text(block(), 95, 2);
}
