/*
 * Decodes one past run out of a horse's record at fixed byte offsets. The constructor keeps the
 * byte array with the block's start and the record's end, and decodes at once the numbers behind
 * the inline getters; the other getters cut their field from block() and decode it anew on each
 * call. QByteArray is implicitly shared, so the runs of a record hold it without copying its
 * bytes.
 */
#include "app/data/KakoRace.h"

#include "app/data/RecordField.h"

#include <algorithm>

CKakoRace::CKakoRace(const QByteArray& bytes, qsizetype recordStart, qsizetype recordEnd, qsizetype offset)
    : m_bytes(bytes), m_blockStart(recordStart + offset), m_recordEnd(recordEnd)
{
    const QByteArrayView b = block();
    m_jyoCode = field::number(b, 8, 2);
    m_kyori = field::number(b, 56, 4);
    m_track = field::number(b, 60, 2);
    m_kinryo = field::number(b, 84, 3);
    m_ijyo = field::number(b, 115, 1);
    // "1345" is 1 x 600 + 345 = 945 tenths, or 94.5 seconds.
    m_timeTenths = field::number(b, 136, 1) * 600 + field::number(b, 137, 3);
    m_unused = field::bytes(b, 0, 4) == "    ";
}

QByteArrayView CKakoRace::block() const
{
    // first() requires that the end is not past the size of the bytes. Cutting there before taking
    // the block keeps a short record from reading on into the next one.
    return field::bytes(QByteArrayView(m_bytes).first(m_recordEnd), m_blockStart, kBlockLength);
}

QString CKakoRace::year() const
{
    return field::text(block(), 0, 4);
}

QString CKakoRace::date() const
{
    // Digits are ASCII, one character a byte: the eight bytes at once.
    const QByteArrayView digits = field::bytes(block(), 0, 8);
    // A two-byte character across the fourth and fifth bytes would decode differently in one
    // piece, so anything but ASCII goes through the two halves.
    const bool ascii = std::all_of(digits.begin(), digits.end(), [](char c) { return (c & 0x80) == 0; });
    return ascii ? QString::fromLatin1(digits) : year() + monthDay();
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

int CKakoRace::tosu() const
{
    return field::number(block(), 72, 2);
}

int CKakoRace::baba() const
{
    return field::number(block(), 78, 1);
}

QString CKakoRace::jockey() const
{
    return field::text(block(), 93, 8);
}

QString CKakoRace::agari() const
{
    return field::text(block(), 133, 3);
}

QString CKakoRace::time() const
{
    return QString::number(m_timeTenths);
}

QString CKakoRace::tyakujun() const
{
    return field::zeroToBlank(field::bytes(block(), 145, 2));
}

QString CKakoRace::ninki() const
{
    return field::zeroToBlank(field::bytes(block(), 147, 2));
}
