/*
 * Decodes one fixed-width record into a race, along one of two paths. Both read the common fields
 * through readRaceFields; a race card record then yields its runner list, a results record its 18
 * result slots and a mean time. A results race keeps the byte array with the start and end of its
 * record, and seisekiRecord cuts that range out again whenever payouts are asked for. The common
 * fields come before the runners, because the runner count is one of them.
 */
#include "app/data/Race.h"

#include "app/data/Payouts.h"
#include "app/data/RaceKey.h"
#include "app/data/RecordField.h"
#include "platform/sjis/Sjis.h"

#include <algorithm>

namespace {

constexpr qsizetype kRaceCardHondaiWidth = 40;
constexpr qsizetype kSeisekiHondaiWidth = 60;
// 18 runner blocks of 63 bytes from here end at 327 + 1134 = 1461, inside the 1463 bytes of a
// record.
constexpr qsizetype kEntriesOffset = 327;
constexpr qsizetype kResultsOffset = 724;

struct PayoutGroup {
    qsizetype offset;
    int count;
    qsizetype width;
};
// The five groups lie back to back: 3 slots of 11 bytes from 333 end at 366, where the next group
// starts, and the last one ends at 604.
constexpr PayoutGroup kTansyo{333, 3, 11};
constexpr PayoutGroup kFukusyo{366, 5, 11};
constexpr PayoutGroup kWakuren{421, 3, 11};
constexpr PayoutGroup kUmaren{454, 3, 15};
constexpr PayoutGroup kWide{499, 7, 15};

QStringList readGroup(QByteArrayView record, const PayoutGroup& group)
{
    return payouts::read(record, group.offset, group.count, group.width);
}

}  // namespace

CRace CRace::fromRaceCardRecord(QByteArrayView record)
{
    CRace race;
    race.readRaceFields(record, kRaceCardHondaiWidth);
    race.readEntries(record);
    return race;
}

CRace CRace::fromSeisekiRecord(QByteArrayView record)
{
    // Takes a copy of its own, since the race outlives the view: RecordReader overwrites its
    // buffer with the next record.
    return fromSeisekiRecord(record.toByteArray(), 0, record.size());
}

CRace CRace::fromSeisekiRecord(const QByteArray& bytes, qsizetype start, qsizetype end)
{
    CRace race;
    // The bytes and both bounds must be set before seisekiRecord is called, which builds its view
    // from them.
    race.m_seisekiBytes = bytes;
    race.m_seisekiStart = start;
    race.m_seisekiEnd = end;
    const QByteArrayView record = race.seisekiRecord();
    race.readRaceFields(record, kSeisekiHondaiWidth);
    race.m_baba = field::number(record, 331, 1);
    race.m_tenko = field::number(record, 332, 1);
    race.readResults();
    return race;
}

QByteArrayView CRace::seisekiRecord() const
{
    // For a race of the race card the bytes are empty and both bounds 0, so this gives an empty
    // view.
    return QByteArrayView(m_seisekiBytes).sliced(m_seisekiStart, m_seisekiEnd - m_seisekiStart);
}

void CRace::readRaceFields(QByteArrayView record, qsizetype hondaiWidth)
{
    const RaceKey key = RaceKey::fromRecord(record);
    m_jyoCode = key.jyoCode;
    m_year = field::number(record, 0, 4);
    m_kai = key.kai;
    m_nichi = key.nichi;
    m_raceNum = key.raceNum;
    m_monthDay = key.monthDay;
    m_startTime = field::text(record, 319, 4);
    // The name ends on a whole character wherever it is shown or written.
    m_hondaiBytes = sjis::wholeCharacters(field::bytes(record, 17, hondaiWidth));
    m_hondai = field::text(m_hondaiBytes, 0, m_hondaiBytes.size());
    m_kaiji = field::withoutLeadingZeros(field::bytes(record, 83, 3));
    m_syubetu = field::number(record, 87, 2);
    m_kigo = field::text(record, 89, 3);
    m_jyuryo = field::number(record, 92, 1);
    for (int i = 0; i < kJyokenCount; ++i)
        m_jyoken[i] = field::number(record, 93 + 3 * i, 3);
    m_kyori = field::number(record, 132, 4);
    m_track = field::number(record, 136, 2);
    m_grade = field::text(record, 86, 1);
    m_tosu = field::number(record, 324, 2);
}

void CRace::readEntries(QByteArrayView record)
{
    // The record has room for 18 runner blocks; a larger count reads no further.
    const int blocks = std::clamp(m_tosu, 0, kMaxRunners);
    m_entries.reserve(blocks);
    for (int k = 0; k < blocks; ++k) {
        const QByteArrayView block = field::bytes(record, kEntriesOffset + CRaceEntry::kBlockLength * k,
                                                  CRaceEntry::kBlockLength);
        m_entries.append(CRaceEntry::fromBlock(block));
    }
}

void CRace::readResults()
{
    long long sum = 0;
    int count = 0;
    m_results.reserve(kMaxRunners);
    // All 18 slots are appended whatever the runner count, so the index of a result is its slot in
    // the record.
    for (int k = 0; k < kMaxRunners; ++k) {
        const qsizetype offset = kResultsOffset + CSeisekiEntry::kBlockLength * k;
        m_results.append(CSeisekiEntry(m_seisekiBytes, m_seisekiStart, m_seisekiEnd, offset));
        const QByteArrayView block = field::bytes(seisekiRecord(), offset, CSeisekiEntry::kBlockLength);
        const int place = field::number(block, 91, 2);
        if (place >= 1 && place <= 3) {
            // The time is one digit of minutes and three of seconds and tenths: "1345" gives 600 +
            // 345 = 945. With 946 and 948 the sum is 2839, and the mean drops its fraction to 946.
            sum += field::number(block, 84, 1) * 600LL + field::number(block, 85, 3);
            ++count;
        }
    }
    // A race nobody finished has no such time; it must not be divided by a count of zero.
    if (count > 0)
        m_top3Time = static_cast<int>(sum / count);
}

QStringList CRace::tansyo() const
{
    return readGroup(seisekiRecord(), kTansyo);
}

QStringList CRace::fukusyo() const
{
    return readGroup(seisekiRecord(), kFukusyo);
}

QStringList CRace::wakuren() const
{
    return readGroup(seisekiRecord(), kWakuren);
}

QStringList CRace::umaren() const
{
    return readGroup(seisekiRecord(), kUmaren);
}

QStringList CRace::wide() const
{
    return readGroup(seisekiRecord(), kWide);
}

QString CRace::GetTansyo(qsizetype index) const
{
    // Decodes the whole group on each call, so a loop over the entries does better to take the
    // list once.
    return payouts::at(tansyo(), index);
}

QString CRace::GetFukusyo(qsizetype index) const
{
    return payouts::at(fukusyo(), index);
}

QString CRace::GetWakuren(qsizetype index) const
{
    return payouts::at(wakuren(), index);
}

QString CRace::GetUmaren(qsizetype index) const
{
    return payouts::at(umaren(), index);
}

QString CRace::GetWide(qsizetype index) const
{
    return payouts::at(wide(), index);
}
