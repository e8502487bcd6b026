#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One horse slot of a race's results. It shares its race's record and decodes a field when
// asked for it: most commands read a few fields of a few slots, or none.
class CSeisekiEntry {
public:
    static constexpr qsizetype kBlockLength = 129;

    // The result block at the offset of the record that bytes holds from recordStart to
    // recordEnd; what lies past the record's end reads as absent.
    CSeisekiEntry(const QByteArray& bytes, qsizetype recordStart, qsizetype recordEnd, qsizetype offset);

    QString umaban() const;
    QString waku() const;
    QString bamei() const;
    int ijyo() const;
    QString agari() const;  // two times SSd; the second is the last part of the race
    QString time() const;  // MSSd
    QString tyakusa() const;
    QString tyakujun() const;  // "  " for an unused slot
    QString ninki() const;

private:
    QByteArrayView block() const;

    QByteArray m_bytes;
    qsizetype m_blockStart;  // in m_bytes
    qsizetype m_recordEnd;
};
