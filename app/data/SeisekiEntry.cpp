/*
 * Reads one result slot straight from the shared record: each getter cuts the block out anew and
 * decodes its own field.
 */
#include "app/data/SeisekiEntry.h"

#include "app/data/RecordField.h"

// The offset counts from the start of the record, while m_blockStart counts from the start of the
// shared bytes.
CSeisekiEntry::CSeisekiEntry(const QByteArray& bytes, qsizetype recordStart, qsizetype recordEnd, qsizetype offset)
    : m_bytes(bytes), m_blockStart(recordStart + offset), m_recordEnd(recordEnd)
{ }

QByteArrayView CSeisekiEntry::block() const
{
    // Cutting the bytes at the record's end first keeps a slot of a short record from reading into
    // the race that follows.
    return field::bytes(QByteArrayView(m_bytes).first(m_recordEnd), m_blockStart, kBlockLength);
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
