#include "app/data/Horse.h"

#include "app/data/RecordField.h"

#include <QStringList>

namespace {

constexpr qsizetype kKakoOffset = 904;
constexpr qsizetype kTyakuOffset = 616;
constexpr int kTyakuFields = 4;

// The month and the day lose a leading zero to a blank.
QString readBirthDate(QByteArrayView record)
{
    QByteArray date = field::bytes(record, 64, 8).toByteArray();
    for (qsizetype index : {4, 6}) {
        if (index < date.size() && date[index] == '0')
            date[index] = ' ';
    }
    return field::text(date, 0, date.size());
}

// Wins, seconds, thirds and others, each without leading zeros: "3-10-0-12".
QString readTyakukaisu(QByteArrayView record)
{
    QStringList counts;
    for (int i = 0; i < kTyakuFields; ++i) {
        const QString count = field::withoutLeadingZeros(field::bytes(record, kTyakuOffset + 3 * i, 3));
        counts.append(count.isEmpty() ? QStringLiteral("0") : count);
    }
    return counts.join(QLatin1Char('-'));
}

}  // namespace

CHorse CHorse::FromRecord(QByteArrayView record)
{
    CHorse horse;
    horse.m_ketto = field::text(record, 0, 10);
    horse.m_bamei = field::text(record, 28, 36);
    horse.m_birthDate = readBirthDate(record);
    horse.m_hinsyu = field::number(record, 72, 1);
    horse.m_seibetu = field::number(record, 73, 1);
    horse.m_keiro = field::number(record, 74, 2);
    horse.m_umaKigo = field::number(record, 76, 2);
    horse.m_titi = field::text(record, 78, 36);
    horse.m_haha = field::text(record, 135, 36);
    horse.m_hahaTiti = field::text(record, 192, 36);
    horse.m_hahaHaha = field::text(record, 249, 36);
    horse.m_sanchi = field::text(record, 420, 24);
    horse.m_seisansya = field::text(record, 444, 40);
    horse.m_banusi = field::text(record, 490, 40);
    horse.m_trainer = field::text(record, 555, 8);
    horse.m_syozoku = field::number(record, 563, 1);
    horse.m_syozokuName = field::text(record, 564, 24);
    horse.m_honsyokin = field::text(record, 588, 7);
    horse.m_fukasyokin = field::text(record, 595, 7);
    horse.m_syutokusyokin = field::text(record, 602, 7);
    horse.m_tyakukaisu = readTyakukaisu(record);
    for (int i = 0; i < kKakoRaces; ++i) {
        const qsizetype offset = kKakoOffset + CKakoRace::kBlockLength * i;
        horse.m_kakoRaces.append(CKakoRace::FromBlock(field::bytes(record, offset, CKakoRace::kBlockLength)));
    }
    return horse;
}
