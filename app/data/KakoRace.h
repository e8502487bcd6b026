#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One of a horse's last five runs. An unused block leaves year as four blanks.
// It shares its horse's record and decodes a text when asked for it; the numbers the figures
// take are decoded once, here, since every evaluation of a race reads them again.
class CKakoRace {
public:
    static constexpr qsizetype kBlockLength = 215;

    // The block at the offset of the record that bytes holds from recordStart to recordEnd;
    // what lies past the record's end reads as absent.
    CKakoRace(const QByteArray& bytes, qsizetype recordStart, qsizetype recordEnd, qsizetype offset);

    int jyoCode() const { return m_jyoCode; }
    QString year() const;
    QString kai() const;
    QString nichi() const;
    int raceNum() const;
    QString monthDay() const;
    QString hondaiShort() const;
    QString grade() const;
    int jyoken() const;
    // True when the year is four blanks: the block holds no run.
    bool unused() const { return m_unused; }
    // year() + monthDay(): YYYYMMDD for a run.
    QString date() const;
    int kyori() const { return m_kyori; }
    int track() const { return m_track; }
    int tosu() const;
    int baba() const;
    int kinryo() const { return m_kinryo; }
    QString jockey() const;
    int ijyo() const { return m_ijyo; }
    QString agari() const;
    // Tenths of a second: M x 600 + SSd of the race time, and its decimal text.
    int timeTenths() const { return m_timeTenths; }
    QString time() const;
    QString tyakujun() const;
    QString ninki() const;

private:
    QByteArrayView block() const;

    QByteArray m_bytes;
    qsizetype m_blockStart;  // in m_bytes
    qsizetype m_recordEnd;
    int m_jyoCode = 0;
    int m_kyori = 0;
    int m_track = 0;
    int m_kinryo = 0;
    int m_ijyo = 0;
    int m_timeTenths = 0;
    bool m_unused = false;
};
