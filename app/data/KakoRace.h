#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One of a horse's last five runs. An unused block leaves year as four blanks.
// It shares its horse's record and reads a field when asked for it.
class CKakoRace {
public:
    static constexpr qsizetype kBlockLength = 215;

    // The block at the offset of the record; what lies past the record's end reads as absent.
    CKakoRace(const QByteArray& record, qsizetype offset);

    int jyoCode() const;
    QString year() const;
    QString kai() const;
    QString nichi() const;
    int raceNum() const;
    QString monthDay() const;
    QString hondaiShort() const;
    QString grade() const;
    int jyoken() const;
    int kyori() const;
    int track() const;
    int tosu() const;
    int baba() const;
    int kinryo() const;
    QString jockey() const;
    int ijyo() const;
    QString agari() const;
    // Tenths of a second, decimal: M x 600 + SSd of the race time.
    QString time() const;
    QString tyakujun() const;
    QString ninki() const;

private:
    QByteArrayView block() const;

    QByteArray m_record;
    qsizetype m_offset;
};
