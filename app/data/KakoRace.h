#pragma once

#include <QByteArrayView>
#include <QString>

// One of a horse's last five runs. An unused block leaves year as four blanks.
class CKakoRace {
public:
    static constexpr qsizetype kBlockLength = 215;

    static CKakoRace FromBlock(QByteArrayView block);

    int jyoCode() const { return m_jyoCode; }
    const QString& year() const { return m_year; }
    const QString& kai() const { return m_kai; }
    const QString& nichi() const { return m_nichi; }
    int raceNum() const { return m_raceNum; }
    const QString& monthDay() const { return m_monthDay; }
    const QString& hondaiShort() const { return m_hondaiShort; }
    const QString& grade() const { return m_grade; }
    int jyoken() const { return m_jyoken; }
    int kyori() const { return m_kyori; }
    int track() const { return m_track; }
    int tosu() const { return m_tosu; }
    int baba() const { return m_baba; }
    int kinryo() const { return m_kinryo; }
    const QString& jockey() const { return m_jockey; }
    int ijyo() const { return m_ijyo; }
    const QString& agari() const { return m_agari; }
    const QString& time() const { return m_time; }
    const QString& tyakujun() const { return m_tyakujun; }
    const QString& ninki() const { return m_ninki; }

private:
    int m_jyoCode = 0;
    QString m_year;
    QString m_kai;
    QString m_nichi;
    int m_raceNum = 0;
    QString m_monthDay;
    QString m_hondaiShort;
    QString m_grade;
    int m_jyoken = 0;
    int m_kyori = 0;
    int m_track = 0;
    int m_tosu = 0;
    int m_baba = 0;
    int m_kinryo = 0;
    QString m_jockey;
    int m_ijyo = 0;
    QString m_agari;
    QString m_time;  // tenths of a second, decimal
    QString m_tyakujun;
    QString m_ninki;
};
