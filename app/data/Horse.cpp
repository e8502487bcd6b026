/*
 * Reads a horse's fields from a fixed-width record by byte offset. fromFile keeps the implicitly
 * shared bytes with the record's start and length, and at once takes only the registration number
 * and sets up the past runs. The other accessors cut their field out of record() at each call, so
 * their offsets count from the start of the record, not of the file. fromRecord copies its record
 * and treats the copy as a file with one record at offset 0.
 */
#include "app/data/Horse.h"

#include "app/data/RecordField.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr qsizetype kKakoOffset = 904;
constexpr qsizetype kTyakuOffset = 616;
constexpr int kTyakuFields = 4;
// Shared by bamei and bameiBytes, so the decoded name and the raw bytes come from the same place.
constexpr qsizetype kBameiOffset = 28;
constexpr qsizetype kBameiWidth = 36;

}  // namespace

CHorse CHorse::fromRecord(QByteArrayView record)
{
    return fromFile(record.toByteArray(), 0);
}

CHorse CHorse::fromFile(const QByteArray& bytes, qsizetype offset)
{
    CHorse horse;
    horse.m_bytes = bytes;
    horse.m_recordStart = offset;
    // A final record cut short gets the length that is left: 3000 bytes with offset 2881 leave
    // 119. The offset must not lie past the end, or the length turns negative and record() slices
    // out of range.
    horse.m_recordLength = std::min(kRecordLength, bytes.size() - offset);
    // record() depends on the three members set above, so this cannot move before them.
    horse.m_ketto = field::text(horse.record(), 0, 10);
    horse.m_kakoRaces.reserve(kKakoRaces);
    // A position in the whole file, unlike the block offsets below, which count from the start of
    // the record.
    const qsizetype recordEnd = offset + horse.m_recordLength;
    // Appends all five runs even when the record is too short to hold them, so kakoRaceCount()
    // does not tell how many runs took place.
    for (int i = 0; i < kKakoRaces; ++i)
        horse.m_kakoRaces.append(CKakoRace(bytes, offset, recordEnd, kKakoOffset + CKakoRace::kBlockLength * i));
    return horse;
}

QString CHorse::birthDate() const
{
    // Changes a copy, since the record's bytes are shared with the file's other horses.
    QByteArray date = field::bytes(record(), 64, 8).toByteArray();
    // Indexes 4 and 6 are the first digits of month and day: 20011020 has 1 and 2 there and stays
    // as it is. The size test covers a field cut short.
    for (qsizetype index : {4, 6}) {
        if (index < date.size() && date[index] == '0')
            date[index] = ' ';
    }
    return field::text(date, 0, date.size());
}

QString CHorse::tyakukaisu() const
{
    QStringList counts;
    for (int i = 0; i < kTyakuFields; ++i) {
        const QString count = field::withoutLeadingZeros(field::bytes(record(), kTyakuOffset + 3 * i, 3));
        // The counts lie at 616, 619, 622 and 625. One that comes back empty is written as 0, so
        // the text keeps its four parts.
        counts.append(count.isEmpty() ? QStringLiteral("0") : count);
    }
    return counts.join(QLatin1Char('-'));
}

QString CHorse::bamei() const
{
    return field::text(record(), kBameiOffset, kBameiWidth);
}

QByteArray CHorse::bameiBytes() const
{
    return field::bytes(record(), kBameiOffset, kBameiWidth).toByteArray();
}

int CHorse::hinsyu() const
{
    return field::number(record(), 72, 1);
}

int CHorse::seibetu() const
{
    return field::number(record(), 73, 1);
}

int CHorse::keiro() const
{
    return field::number(record(), 74, 2);
}

int CHorse::umaKigo() const
{
    return field::number(record(), 76, 2);
}

// The four pedigree names start 57 bytes apart, at 78, 135, 192 and 249, and are 36 bytes wide
// each.
QString CHorse::titi() const
{
    return field::text(record(), 78, 36);
}

QString CHorse::haha() const
{
    return field::text(record(), 135, 36);
}

QString CHorse::hahaTiti() const
{
    return field::text(record(), 192, 36);
}

QString CHorse::hahaHaha() const
{
    return field::text(record(), 249, 36);
}

QString CHorse::sanchi() const
{
    return field::text(record(), 420, 24);
}

QString CHorse::seisansya() const
{
    return field::text(record(), 444, 40);
}

QString CHorse::banusi() const
{
    return field::text(record(), 490, 40);
}

QString CHorse::trainer() const
{
    return field::text(record(), 555, 8);
}

int CHorse::syozoku() const
{
    return field::number(record(), 563, 1);
}

QString CHorse::syozokuName() const
{
    return field::text(record(), 564, 24);
}

// This amount and the two after it adjoin, 7 bytes each from 588, 595 and 602. They stay text,
// which is what FormatSyokin takes.
QString CHorse::honsyokin() const
{
    return field::text(record(), 588, 7);
}

QString CHorse::fukasyokin() const
{
    return field::text(record(), 595, 7);
}

QString CHorse::syutokusyokin() const
{
    return field::text(record(), 602, 7);
}
