#include "app/data/KakoRace.h"

#include "app/data/RaceKey.h"
#include "app/data/RecordField.h"

namespace {

// Empty when nothing stands before the first half-width or full-width blank.
QString shortName(const QString& name)
{
    if (name.isEmpty() || name.front() == QLatin1Char(' ') || name.front() == QChar(0x3000))
        return {};
    return name;
}

}  // namespace

CKakoRace CKakoRace::FromBlock(QByteArrayView block)
{
    const RaceKey key = RaceKey::FromRecord(block);
    CKakoRace kako;
    kako.m_jyoCode = key.jyoCode;
    kako.m_year = key.year;
    kako.m_kai = key.kai;
    kako.m_nichi = key.nichi;
    kako.m_raceNum = key.raceNum;
    kako.m_monthDay = key.monthDay;
    kako.m_hondaiShort = shortName(field::text(block, 16, 6));
    kako.m_grade = field::text(block, 22, 1);
    kako.m_jyoken = field::number(block, 29, 3);
    kako.m_kyori = field::number(block, 56, 4);
    kako.m_track = field::number(block, 60, 2);
    kako.m_tosu = field::number(block, 72, 2);
    kako.m_baba = field::number(block, 78, 1);
    kako.m_kinryo = field::number(block, 84, 3);
    kako.m_jockey = field::text(block, 93, 8);
    kako.m_ijyo = field::number(block, 115, 1);
    kako.m_agari = field::text(block, 133, 3);
    kako.m_time = QString::number(field::number(block, 136, 1) * 600 + field::number(block, 137, 3));
    kako.m_tyakujun = field::zeroToBlank(field::bytes(block, 145, 2));
    kako.m_ninki = field::zeroToBlank(field::bytes(block, 147, 2));
    return kako;
}
