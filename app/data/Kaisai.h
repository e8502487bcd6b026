#pragma once

#include "app/data/Race.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// One course's meeting day and its races in file order.
class CKaisai {
public:
    // The meeting day of the record's race key, with the weekday code at offset 16.
    static CKaisai fromRecord(QByteArrayView record);

    int jyoCode() const { return m_jyoCode; }
    const QString& year() const { return m_year; }
    const QString& kai() const { return m_kai; }
    const QString& nichi() const { return m_nichi; }
    const QString& monthDay() const { return m_monthDay; }
    int youbi() const { return m_youbi; }

    const QList<CRace>& races() const { return m_races; }
    qsizetype getRaceCount() const { return m_races.size(); }
    const CRace& getRace(qsizetype index) const { return m_races.at(index); }
    // The first race numbered index + 1; the race at the index when there is none.
    const CRace& GetRaceByNumber(qsizetype index) const;
    void addRace(const CRace& race) { m_races.append(race); }

private:
    int m_jyoCode = 0;
    QString m_year;
    QString m_kai;
    QString m_nichi;
    QString m_monthDay;
    int m_youbi = 0;
    QList<CRace> m_races;
};
