#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The payouts of exacta and trio of one race. It keeps its record and decodes the payouts
// when asked for them; the race key is read at once, since the race's record is found by it.
class CHaraiRecord {
public:
    static CHaraiRecord fromRecord(QByteArrayView record);

    int year() const { return m_year; }
    const QString& monthDay() const { return m_monthDay; }
    int jyoCode() const { return m_jyoCode; }
    const QString& kai() const { return m_kai; }
    const QString& nichi() const { return m_nichi; }
    int raceNum() const { return m_raceNum; }

    QStringList umatan() const;
    QStringList sanrenpuku() const;
    // The payout entry at the index, or an empty text past the end of its array.
    QString GetUmatan(qsizetype index) const;
    QString GetSanrenpuku(qsizetype index) const;

private:
    int m_year = 0;
    QString m_monthDay;
    int m_jyoCode = 0;
    QString m_kai;
    QString m_nichi;
    int m_raceNum = 0;
    QByteArray m_record;
};
