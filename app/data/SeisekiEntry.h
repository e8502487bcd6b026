#pragma once

#include <QByteArrayView>
#include <QString>

// One horse slot of a race's results.
class CSeisekiEntry {
public:
    static constexpr qsizetype kBlockLength = 129;

    // Read from a result block of the results record.
    static CSeisekiEntry fromBlock(QByteArrayView block);

    const QString& umaban() const { return m_umaban; }
    const QString& waku() const { return m_waku; }
    const QString& bamei() const { return m_bamei; }
    int ijyo() const { return m_ijyo; }
    const QString& agari() const { return m_agari; }
    const QString& time() const { return m_time; }
    const QString& tyakusa() const { return m_tyakusa; }
    const QString& tyakujun() const { return m_tyakujun; }
    const QString& ninki() const { return m_ninki; }

private:
    QString m_umaban;
    QString m_waku;
    QString m_bamei;
    int m_ijyo = 0;
    QString m_agari;  // two times SSd; the second is the last part of the race
    QString m_time;  // MSSd
    QString m_tyakusa;
    QString m_tyakujun;  // "  " for an unused slot
    QString m_ninki;
};
