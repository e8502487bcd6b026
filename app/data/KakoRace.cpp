#include "app/data/KakoRace.h"

#include "app/data/RecordField.h"

CKakoRace::CKakoRace(const QByteArray& record, qsizetype offset) : m_record(record), m_offset(offset)
{ }

QByteArrayView CKakoRace::block() const
{
    return field::bytes(m_record, m_offset, kBlockLength);
}

int CKakoRace::jyoCode() const
{
    return field::number(block(), 8, 2);
}

QString CKakoRace::year() const
{
    return field::text(block(), 0, 4);
}

QString CKakoRace::kai() const
{
    return field::text(block(), 10, 2);
}

QString CKakoRace::nichi() const
{
    return field::text(block(), 12, 2);
}

int CKakoRace::raceNum() const
{
    return field::number(block(), 14, 2);
}

QString CKakoRace::monthDay() const
{
    return field::text(block(), 4, 4);
}

QString CKakoRace::hondaiShort() const
{
    // Empty when nothing stands before the first half-width or full-width blank.
    const QString name = field::text(block(), 16, 6);
    if (name.isEmpty() || name.front() == QLatin1Char(' ') || name.front() == QChar(0x3000))
        return {};
    return name;
}

QString CKakoRace::grade() const
{
    return field::text(block(), 22, 1);
}

int CKakoRace::jyoken() const
{
    return field::number(block(), 29, 3);
}

int CKakoRace::kyori() const
{
    return field::number(block(), 56, 4);
}

int CKakoRace::track() const
{
    return field::number(block(), 60, 2);
}

int CKakoRace::tosu() const
{
    return field::number(block(), 72, 2);
}

int CKakoRace::baba() const
{
    return field::number(block(), 78, 1);
}

int CKakoRace::kinryo() const
{
    return field::number(block(), 84, 3);
}

QString CKakoRace::jockey() const
{
    return field::text(block(), 93, 8);
}

int CKakoRace::ijyo() const
{
    return field::number(block(), 115, 1);
}

QString CKakoRace::agari() const
{
    return field::text(block(), 133, 3);
}

QString CKakoRace::time() const
{
    return QString::number(field::number(block(), 136, 1) * 600 + field::number(block(), 137, 3));
}

QString CKakoRace::tyakujun() const
{
    return field::zeroToBlank(field::bytes(block(), 145, 2));
}

QString CKakoRace::ninki() const
{
    return field::zeroToBlank(field::bytes(block(), 147, 2));
}
