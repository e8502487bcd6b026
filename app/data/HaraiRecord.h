#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The payouts of exacta and trio of one race.
class CHaraiRecord {
public:
    static CHaraiRecord fromRecord(QByteArrayView record);

    int year() const { return m_year; }
    const QString& monthDay() const { return m_monthDay; }
    int jyoCode() const { return m_jyoCode; }
    const QString& kai() const { return m_kai; }
    const QString& nichi() const { return m_nichi; }
    int raceNum() const { return m_raceNum; }

    const QStringList& umatan() const { return m_umatan; }
    const QStringList& sanrenpuku() const { return m_sanrenpuku; }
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
    QStringList m_umatan;
    QStringList m_sanrenpuku;
};
